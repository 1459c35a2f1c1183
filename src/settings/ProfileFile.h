#pragma once

#include "base/FileWrite.h"

#include <QString>
#include <QStringList>

namespace Voske {

// A profile-style settings file ("[Section]" lines and "Key=Value" lines) held
// in memory as its lines, so that writing a key changes only that line and the
// rest of the file (comments, unknown sections) stays as it was.
//
// Section and key names compare without regard to case. Blanks around names
// and values are not part of them. Lines beginning with ";" are comments.
class ProfileFile
{
public:
    // Reads the file; a missing or unreadable file gives an empty profile. A
    // file with a Unicode byte-order mark is read as its mark says, each
    // character the code page lacks already as the "?" it will be written as.
    static ProfileFile load(const QString &path);

    // The same, but Failed, with why, when the file is there and cannot be
    // read: not a regular file (a pipe or device is never opened, as it may
    // never end), not readable, or larger than any settings file. Such a file
    // must never be written over with what little is known.
    static Result<ProfileFile> read(const QString &path);

    // Replaces the file atomically (temporary file, then rename) in code page 932
    // with CR LF line ends. Fails when the file could not be written.
    Result<void> save(const QString &path) const;

    QString value(const QString &section, const QString &key) const;

    // Replaces the key's value in place, or appends the key at the end of its
    // section, or appends the section at the end. Refuses (returns false) what
    // could not be read back as written: see isStorable.
    bool setValue(const QString &section, const QString &key, const QString &value);

    // Keys of a section in file order, as written.
    QStringList keys(const QString &section) const;

    static bool isStorable(const QString &section, const QString &key, const QString &value);

    const QStringList &lines() const { return m_lines; }

private:
    struct Found { int sectionLine = -1; int keyLine = -1; int lastEntryLine = -1; };
    Found find(const QString &section, const QString &key) const;

    QStringList m_lines;
};

} // namespace Voske
