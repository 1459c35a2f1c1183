#pragma once

// A window's control found by the object name it keeps, as a test drives it
// like a user; a missing control fails the test.

#include <QObject>
#include <QString>

#include <gtest/gtest.h>

namespace Voske::Testing {

template<typename T>
T *FindNamed(const QObject &window, const QString &name)
{
    T *found = window.findChild<T *>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
}

} // namespace Voske::Testing
