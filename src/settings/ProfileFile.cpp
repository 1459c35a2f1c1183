#include "settings/ProfileFile.h"

#include "settings/SettingsFile.h"
#include "base/Cp932.h"
#include "base/TextLines.h"

#include <QFile>
#include <QFileInfo>

namespace Voske {

namespace {

// Trims only blanks and tabs, as profile readers do.
QString trimBlanks(const QString &s)
{
    int begin = 0, end = s.size();
    while (begin < end && (s[begin] == u' ' || s[begin] == u'\t'))
        ++begin;
    while (end > begin && (s[end - 1] == u' ' || s[end - 1] == u'\t'))
        --end;
    return s.mid(begin, end - begin);
}

bool sameName(const QString &a, const QString &b)
{
    return trimBlanks(a).compare(trimBlanks(b), Qt::CaseInsensitive) == 0;
}

// True for a "[Name]" line, with the name.
bool isSectionLine(const QString &line, QString *name = nullptr)
{
    const QString t = trimBlanks(line);
    if (!t.startsWith(u'['))
        return false;
    if (name) {
        const int close = t.indexOf(u']');
        *name = close < 0 ? t.mid(1) : t.mid(1, close - 1);
    }
    return true;
}

bool isComment(const QString &line)
{
    return trimBlanks(line).startsWith(u';');
}

bool splitEntry(const QString &line, QString *key, QString *value)
{
    const int eq = line.indexOf(u'=');
    if (eq < 0 || isComment(line))
        return false;
    *key = trimBlanks(line.left(eq));
    *value = trimBlanks(line.mid(eq + 1));
    return true;
}

} // namespace

ProfileFile ProfileFile::load(const QString &path)
{
    Result<ProfileFile> profile = read(path);
    return profile ? std::move(profile).value() : ProfileFile();
}

Result<ProfileFile> ProfileFile::read(const QString &path)
{
    // Far above any settings file: a file this large is not one.
    constexpr qint64 MaxBytes = 16LL * 1024 * 1024;
    ProfileFile profile;
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return profile;
    if (!info.isFile())
        return Failed{QStringLiteral("Not a regular file (%1)").arg(path)};
    if (info.size() > MaxBytes)
        return Failed{QStringLiteral("Larger than a settings file can be (%1)").arg(path)};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Failed{QStringLiteral("Cannot be read: %1 (%2)").arg(file.errorString(), path)};
    const QByteArray bytes = ReadUpTo(file, MaxBytes);
    if (file.error() != QFileDevice::NoError || bytes.size() > MaxBytes)
        return Failed{QStringLiteral("Cannot be read: %1 (%2)").arg(file.errorString(), path)};
    QString text = DecodeFileText(bytes);
    // A Unicode file is written back in the code page: hold its text as the
    // code page will, so that names compare as they will read.
    if (UnicodeByteOrderMark(bytes))
        text = Cp932Form(text);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    profile.m_lines = text.split(u'\n');
    if (!profile.m_lines.isEmpty() && profile.m_lines.last().isEmpty())
        profile.m_lines.removeLast(); // the ending of the last line
    return profile;
}

Result<void> ProfileFile::save(const QString &path) const
{
    QByteArray bytes;
    for (const QString &line : m_lines) {
        bytes += ToCp932(line);
        bytes += "\r\n";
    }
    return ReplaceFile(path, bytes);
}

ProfileFile::Found ProfileFile::find(const QString &askedSection, const QString &askedKey) const
{
    // Names as the file holds them: "〜" typed is the code page's wave dash read.
    const QString section = Cp932Form(askedSection);
    const QString key = Cp932Form(askedKey);
    Found found;
    bool inSection = false;
    for (int i = 0; i < m_lines.size(); ++i) {
        const QString &line = m_lines[i];
        QString name;
        if (isSectionLine(line, &name)) {
            if (inSection)
                break; // only the first section of that name counts
            inSection = sameName(name, section);
            if (inSection)
                found.sectionLine = found.lastEntryLine = i;
            continue;
        }
        if (!inSection)
            continue;
        if (!trimBlanks(line).isEmpty())
            found.lastEntryLine = i;
        QString k, v;
        if (found.keyLine < 0 && splitEntry(line, &k, &v) && sameName(k, key))
            found.keyLine = i;
    }
    return found;
}

QString ProfileFile::value(const QString &section, const QString &key) const
{
    const Found found = find(section, key);
    if (found.keyLine < 0)
        return {};
    QString k, v;
    splitEntry(m_lines[found.keyLine], &k, &v);
    return v;
}

QStringList ProfileFile::keys(const QString &section) const
{
    QStringList result;
    const Found found = find(section, QString());
    if (found.sectionLine < 0)
        return result;
    for (int i = found.sectionLine + 1; i < m_lines.size(); ++i) {
        if (isSectionLine(m_lines[i]))
            break;
        QString k, v;
        if (splitEntry(m_lines[i], &k, &v))
            result.append(k);
    }
    return result;
}

bool ProfileFile::isStorable(const QString &section, const QString &key, const QString &value)
{
    auto hasLineBreak = [](const QString &s) {
        return s.contains(u'\r') || s.contains(u'\n');
    };
    if (hasLineBreak(section) || hasLineBreak(key) || hasLineBreak(value))
        return false;
    // What the code page cannot hold would come back as "?", and a byte kept
    // from an unreadable file must not join the "]" or "=" after it into
    // one character.
    if (!MissingFromCp932(section + key + value).isEmpty())
        return false;
    if (Cp932Form(u'[' + section + u']') != u'[' + Cp932Form(section) + u']'
        || Cp932Form(key + u'=' + value) != Cp932Form(key) + u'=' + Cp932Form(value))
        return false;
    if (section.contains(u']'))
        return false;
    const QString k = trimBlanks(key);
    if (key.contains(u'=') || k.startsWith(u'[') || k.startsWith(u';'))
        return false;
    return true;
}

bool ProfileFile::setValue(const QString &section, const QString &key, const QString &value)
{
    if (!isStorable(section, key, value))
        return false;
    const QString entry = key + u'=' + value;
    const Found found = find(section, key);
    if (found.keyLine >= 0)
        m_lines[found.keyLine] = entry;
    else if (found.sectionLine >= 0)
        m_lines.insert(found.lastEntryLine + 1, entry);
    else
        m_lines << u'[' + section + u']' << entry;
    return true;
}

} // namespace Voske
