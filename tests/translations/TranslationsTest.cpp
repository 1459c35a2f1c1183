// The English translation against the sources: every Japanese text the
// program shows is marked for translation and translated, and the .ts file
// holds exactly what lupdate finds in the sources today.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

const QString SourceDir = QStringLiteral(VOSKE_SOURCE_DIR);
const QString TsFile = SourceDir + QStringLiteral("/translations/voske_en.ts");

// Returns an empty array when the file cannot be opened. A missing .ts file then fails the check
// for no messages, and a missing help or source file reads as empty text.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One <message> of the .ts file, together with the <name> of its context. finished is true only
// when <translation> has no type attribute, since lupdate marks new or changed texts
// type="unfinished".
struct Message
{
    QString context;
    QString source;
    bool finished = false;
    QString translation;
};

// An element's text; lupdate writes a carriage return as <byte value="xd"/>.
QString textOf(QXmlStreamReader &xml)
{
    QString text;
    // Reads tokens up to the element's own end tag, since the end tag of a <byte> must not end it.
    // The value attribute is "x" followed by hex digits, so "xd" gives mid(1) "d", which is 0xd =
    // 13, a carriage return. Reaching the end of the input also returns, so a truncated file
    // cannot keep the loop going.
    for (;;) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        const bool byte = xml.name() == QLatin1String("byte");
        if (token == QXmlStreamReader::Characters)
            text += xml.text();
        else if (token == QXmlStreamReader::StartElement && byte)
            text += QChar(xml.attributes().value(QLatin1String("value")).mid(1).toUInt(nullptr, 16));
        else if ((token == QXmlStreamReader::EndElement && !byte) || xml.atEnd())
            return text;
    }
}

// Looks at start elements only. <name> sets the context for the messages after it, <source> starts
// a message, and <translation> completes and appends it, so a message without a <translation> is
// dropped. A parse error fails the calling test, but what was read before it is still returned.
QList<Message> messagesOf(const QByteArray &ts)
{
    QList<Message> messages;
    QXmlStreamReader xml(ts);
    QString context;
    Message message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("source")) {
            message = Message{context, textOf(xml), false, QString()};
        } else if (xml.name() == QLatin1String("translation")) {
            // value() also gives an empty result when the attribute is absent, and that is the
            // finished case.
            message.finished = xml.attributes().value(QLatin1String("type")).isEmpty();
            message.translation = textOf(xml);
            messages << message;
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return messages;
}

bool isJapanese(QChar c)
{
    const char16_t u = c.unicode();
    // Covers the blocks from CJK symbols through katakana, the CJK unified ideographs, and the
    // halfwidth and fullwidth forms. The last block includes fullwidth Latin, which is why the
    // fullwidth font names below need their own exemption.
    return (u >= 0x3000 && u <= 0x30ff) || (u >= 0x4e00 && u <= 0x9fff)
           || (u >= 0xff00 && u <= 0xffef);
}

bool hasJapanese(const QString &text)
{
    return std::any_of(text.begin(), text.end(), isJapanese);
}

struct Literal
{
    // line is where the first part opens, so a joined literal reports the line of its first quote.
    QString text;
    int line = 0;
};

// The string literals of a C++ file, as the compiler joins them ("a" "b" is
// one), with the simple escapes read; comments and character literals are
// skipped.
QList<Literal> literalsOf(const QString &code)
{
    QList<Literal> literals;
    int line = 1;
    bool joinable = false; // only blanks and comments since the last literal
    const qsizetype n = code.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = code[i];
        if (c == u'\n') {
            ++line;
            continue;
        }
        if (c.isSpace())
            continue;
        if (c == u'/' && i + 1 < n && code[i + 1] == u'/') {
            // Stops on the newline and steps back one, so the outer loop still sees that newline
            // and counts the line.
            while (i < n && code[i] != u'\n')
                ++i;
            --i;
            continue;
        }
        if (c == u'/' && i + 1 < n && code[i + 1] == u'*') {
            // Newlines inside the comment still count. The ++i below leaves i on the closing
            // slash, which the loop's own ++i then passes; an unclosed comment runs to the end of
            // the text.
            for (i += 2; i + 1 < n && !(code[i] == u'*' && code[i + 1] == u'/'); ++i)
                line += code[i] == u'\n';
            ++i;
            continue;
        }
        if (c == u'\'') {
            // A backslash skips the character after it, so a quote written as an escape does not
            // end the literal early.
            for (++i; i < n && code[i] != u'\''; ++i)
                i += code[i] == u'\\';
            joinable = false;
            continue;
        }
        if (c != u'"') {
            joinable = false;
            continue;
        }
        QString text;
        const int start = line;
        for (++i; i < n && code[i] != u'"'; ++i) {
            if (code[i] == u'\\' && i + 1 < n) {
                const QChar e = code[++i];
                text += e == u'n' ? QChar(u'\n') : e == u't' ? QChar(u'\t') : e == u'r' ? QChar(u'\r') : e;
            } else {
                text += code[i];
            }
        }
        if (joinable && !literals.isEmpty())
            literals.last().text += text;
        else
            literals << Literal{text, start};
        joinable = true;
    }
    return literals;
}

} // namespace

TEST(TranslationsTest, EveryTextOfTheTsFileIsTranslatedAndKeepsItsAccessKeyAndPlaceholders)
{
    // Every message, finished or not, must be finished with a non-empty translation that contains
    // no Japanese.
    const QList<Message> messages = messagesOf(readAll(TsFile));
    ASSERT_FALSE(messages.isEmpty());
    for (const Message &m : messages) {
        const std::string where = (m.context + QStringLiteral(": ") + m.source).toStdString();
        EXPECT_TRUE(m.finished && !m.translation.isEmpty()) << "unfinished " << where;
        EXPECT_FALSE(hasJapanese(m.translation)) << where;
        // An access key in the source has one in the translation, and every
        // %1..%9 the source fills in is filled in the translation too.
        const bool sourceKey = m.source.contains(QRegularExpression(QStringLiteral("&[^& ]")));
        const bool translationKey =
            m.translation.contains(QRegularExpression(QStringLiteral("&[^& ]")));
        EXPECT_EQ(sourceKey, translationKey) << where;
        // This is a plain contains check, so %1 is also found inside %10.
        for (int k = 1; k <= 9; ++k) {
            const QString placeholder = QStringLiteral("%") + QString::number(k);
            EXPECT_EQ(m.source.contains(placeholder), m.translation.contains(placeholder))
                << placeholder.toStdString() << " in " << where;
        }
    }
}

TEST(TranslationsTest, TheTsFileHoldsWhatLupdateFindsInTheSources)
{
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("voske_en.ts"));
    // lupdate runs on a copy in a temporary directory, so the file under the sources is never
    // written, and the result can be compared with it in full.
    ASSERT_TRUE(QFile::copy(TsFile, copy));
    QProcess lupdate;
    lupdate.setWorkingDirectory(SourceDir);
    // -locations none and -no-obsolete keep line references and vanished texts out of the file.
    // Only a change in the set of marked texts can then make the two differ. src and tools are
    // resolved against the working directory set above.
    lupdate.start(QStringLiteral(VOSKE_LUPDATE),
                  {QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none"),
                   QStringLiteral("-no-obsolete"), QStringLiteral("-source-language"),
                   QStringLiteral("ja"), QStringLiteral("-target-language"), QStringLiteral("en"),
                   QStringLiteral("src"), QStringLiteral("tools"), QStringLiteral("-ts"), copy});
    // Fails after 120000 ms, two minutes, instead of waiting without a bound.
    ASSERT_TRUE(lupdate.waitForFinished(120000));
    ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();
    // A difference is a text marked since, or no longer marked: run
    // scripts/update-translations.sh and translate what it adds.
    EXPECT_EQ(QString::fromUtf8(readAll(copy)).toStdString(),
              QString::fromUtf8(readAll(TsFile)).toStdString());
}

TEST(TranslationsTest, EveryJapaneseTextInTheSourcesIsMarkedForTranslation)
{
    // Collects every source text of the .ts file, whether or not its translation is finished.
    QSet<QString> marked;
    for (const Message &m : messagesOf(readAll(TsFile)))
        marked.insert(m.source);
    // Japanese texts that are never translated, and why.
    const QSet<QString> untranslated = {
        QStringLiteral("日本語"),       // the language's own name in the language menu
        QStringLiteral("ＭＳ ゴシック"), // fonts' names
        QStringLiteral("ＭＳ Ｐゴシック"),
    };
    int seen = 0;
    // Both folders are searched recursively for .cpp and .h files; a file that cannot be read
    // yields no literals.
    for (const QString &folder : {QStringLiteral("src"), QStringLiteral("tools")}) {
        QDirIterator files(SourceDir + u'/' + folder, {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                           QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            for (const Literal &literal : literalsOf(QString::fromUtf8(readAll(path)))) {
                // A Japanese text quoted in an English one ("\"通常\"") cites what
                // the program prints in Japanese, for scripts that match it.
                QString unquoted = literal.text;
                // Removes each pair of double quotes and what lies between them, working on the
                // text with its escapes already read. A literal is checked only if Japanese
                // remains after that, and then its whole text, quotes included, must be a marked
                // source or one of the exempt names.
                unquoted.remove(QRegularExpression(QStringLiteral("\"[^\"]*\"")));
                if (!hasJapanese(unquoted))
                    continue;
                ++seen;
                EXPECT_TRUE(marked.contains(literal.text) || untranslated.contains(literal.text))
                    << QDir(SourceDir).relativeFilePath(path).toStdString() << ":" << literal.line
                    << ": not marked for translation: " << literal.text.toStdString();
            }
        }
    }
    // Without this check, finding no files at all would pass.
    EXPECT_GT(seen, 0); // the scan read the sources
}

TEST(TranslationsTest, TheEnglishHelpHasEverySectionOfTheJapaneseOneAndNoBrokenLink)
{
    // Collects capture group 1 of every match of pattern in the file as a set, so a repeated
    // anchor or link counts once.
    const auto names = [](const QString &path, const QString &pattern) {
        QSet<QString> found;
        const QString html = QString::fromUtf8(readAll(path));
        for (const QRegularExpressionMatch &m : QRegularExpression(pattern).globalMatch(html))
            found.insert(m.captured(1));
        return found;
    };
    const QString japanese = SourceDir + QStringLiteral("/resources/help/VOSKE.HLP");
    const QString english = SourceDir + QStringLiteral("/resources/help/VOSKE_en.HLP");
    const QString anchor = QStringLiteral("<a name=\"([^\"]+)\"");
    const QString link = QStringLiteral("href=\"#([^\"]+)\"");
    const QSet<QString> sections = names(japanese, anchor);
    // Requiring more than 20 anchors shows the Japanese help was read, since two empty sets would
    // compare equal.
    EXPECT_GT(sections.size(), 20);
    EXPECT_EQ(names(english, anchor), sections);
    // QSet::contains with a set is a subset test: every #target linked from the English help must
    // be a Japanese anchor, and so, by the line above, an English one.
    EXPECT_TRUE(sections.contains(names(english, link))) << "a link goes nowhere";
    // The two removed texts are the only Japanese the English help may hold.
    EXPECT_FALSE(hasJapanese(QString::fromUtf8(readAll(english)).remove(QStringLiteral("日本語"))
                                 .remove(QStringLiteral("ファイル読み込みに失敗しました。"))));
}
