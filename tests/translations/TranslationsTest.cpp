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

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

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
    return (u >= 0x3000 && u <= 0x30ff) || (u >= 0x4e00 && u <= 0x9fff)
           || (u >= 0xff00 && u <= 0xffef);
}

bool hasJapanese(const QString &text)
{
    return std::any_of(text.begin(), text.end(), isJapanese);
}

} // namespace

TEST(TranslationsTest, EveryTextOfTheTsFileIsTranslatedAndKeepsItsAccessKeyAndPlaceholders)
{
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
    ASSERT_TRUE(QFile::copy(TsFile, copy));
    QProcess lupdate;
    lupdate.setWorkingDirectory(SourceDir);
    lupdate.start(QStringLiteral(VOSKE_LUPDATE),
                  {QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none"),
                   QStringLiteral("-no-obsolete"), QStringLiteral("-source-language"),
                   QStringLiteral("ja"), QStringLiteral("-target-language"), QStringLiteral("en"),
                   QStringLiteral("src"), QStringLiteral("tools"), QStringLiteral("-ts"), copy});
    ASSERT_TRUE(lupdate.waitForFinished(120000));
    ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();
    // A difference is a text marked since, or no longer marked: run
    // scripts/update-translations.sh and translate what it adds.
    EXPECT_EQ(QString::fromUtf8(readAll(copy)).toStdString(),
              QString::fromUtf8(readAll(TsFile)).toStdString());
}

TEST(TranslationsTest, TheEnglishHelpHasEverySectionOfTheJapaneseOneAndNoBrokenLink)
{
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
    EXPECT_GT(sections.size(), 20);
    EXPECT_EQ(names(english, anchor), sections);
    EXPECT_TRUE(sections.contains(names(english, link))) << "a link goes nowhere";
    EXPECT_FALSE(hasJapanese(QString::fromUtf8(readAll(english)).remove(QStringLiteral("日本語"))
                                 .remove(QStringLiteral("ファイル読み込みに失敗しました。"))));
}
