/*
 * Runs CHistoryComboBox against real settings files in a scratch folder and checks both its list
 * and what it leaves stored. A test typically seeds numbered values with Store, lets a box read
 * them with LoadHistory, types an address through Enter, then compares the items with what Stored
 * reads back. The box is told just the section name, so it reaches its file through the
 * process-wide organization name, application name and QSettings path, which must be set before it
 * loads. The last test writes the file as raw bytes instead, to feed in input that Store would not
 * produce.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <map>
#include <optional>

#include "controls/HistoryComboBox.h"

namespace {

const QString kSection = QStringLiteral("URL_History");

// Every test has settings of its own in a scratch folder, under names of
// its own: never the user's.
class HistoryComboBoxTest : public testing::Test {
protected:
    // The path is redirected before the names change and before a test makes a box. The old names
    // are saved first because they belong to the whole process and TearDown has to put them back.
    void SetUp() override {
        QStandardPaths::setTestModeEnabled(true);
        ASSERT_TRUE(m_dir.isValid());
        PointSettingsAt(m_dir.path());
        m_oldOrganization = QCoreApplication::organizationName();
        m_oldApplication = QCoreApplication::applicationName();
        QCoreApplication::setOrganizationName(QStringLiteral("ArbelonTests"));
        QCoreApplication::setApplicationName(QStringLiteral("History"));
    }
    void TearDown() override {
        QCoreApplication::setOrganizationName(m_oldOrganization);
        QCoreApplication::setApplicationName(m_oldApplication);
    }

    // setPath affects QSettings objects created afterwards, not existing ones, so call this before
    // the box under test loads. Both formats are set because each has a path of its own.
    static void PointSettingsAt(const QString& folder) {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
    }

    QString StoreFile() const {
        return m_dir.filePath(QStringLiteral("ArbelonTests/History.conf"));
    }

    // Keys repeat the section name inside the group, as in URL_History/URL_History0. Taking a map
    // lets a test leave gaps in the numbering.
    void Store(const std::map<int, QString>& values) {
        QSettings settings(QStringLiteral("ArbelonTests"), QStringLiteral("History"));
        settings.beginGroup(kSection);
        for (const auto& [i, value] : values) {
            settings.setValue(kSection + QString::number(i), value);
        }
        // Writes the values out now and brings status up to date, so a failed write shows here. A
        // failed ASSERT leaves this helper, not the calling test.
        settings.sync();
        ASSERT_EQ(settings.status(), QSettings::NoError);
    }

    // A stored value; null when there is none.
    QString Stored(int i) const {
        // QSettings objects on the same file within one process share their data, so this sees
        // what the box has set even if it is not yet on disk.
        QSettings settings(QStringLiteral("ArbelonTests"), QStringLiteral("History"));
        settings.beginGroup(kSection);
        const QVariant value = settings.value(kSection + QString::number(i));
        // A missing key gives an invalid QVariant, turned into a null string so that callers can
        // check for absence with isNull.
        return value.isValid() ? value.toString() : QString();
    }

    static QStringList Items(const QComboBox& box) {
        QStringList items;
        for (int i = 0; i < box.count(); ++i) {
            items << box.itemText(i);
        }
        return items;
    }

    // AddToHistory works on the edit text, so that is set first. The result is the entry's index
    // in the list, or -1 when the text is refused.
    static int Enter(CHistoryComboBox& box, const QString& text) {
        box.setEditText(text);
        return box.AddToHistory();
    }

    QTemporaryDir m_dir;
    QString m_oldOrganization;
    QString m_oldApplication;
};

TEST_F(HistoryComboBoxTest, LoadsTextAndExtraTextUpToTheFirstMissingValue) {
    Store({{0, QStringLiteral("http://a.example|first")},
           {1, QStringLiteral("http://b.example")},
           {2, QStringLiteral("http://c.example|x|y")},
           {4, QStringLiteral("http://e.example|after the gap")}});
    CHistoryComboBox box;
    box.setEditText(QStringLiteral("typed"));
    box.LoadHistory(kSection);
    EXPECT_EQ(Items(box),
              (QStringList{QStringLiteral("http://a.example"), QStringLiteral("http://b.example"),
                           QStringLiteral("http://c.example")}));
    EXPECT_EQ(box.GetExtraText(0), QStringLiteral("first"));
    EXPECT_EQ(box.GetExtraText(1), QString());
    EXPECT_EQ(box.GetExtraText(2), QStringLiteral("x"));
    // Loading selects nothing and leaves the typed text alone.
    EXPECT_EQ(box.currentIndex(), -1);
    EXPECT_EQ(box.currentText(), QStringLiteral("typed"));
}

// An empty value ends the list just as a missing one does, so the good value at 2 stays out.
TEST_F(HistoryComboBoxTest, StopsAtTheFirstEmptyValue) {
    Store({{0, QStringLiteral("http://a.example|")},
           {1, QString()},
           {2, QStringLiteral("http://c.example|")}});
    CHistoryComboBox box;
    box.LoadHistory(kSection);
    EXPECT_EQ(Items(box), QStringList{QStringLiteral("http://a.example")});
}

TEST_F(HistoryComboBoxTest, SavesUnderTheHostsNamesInTheSectionAfterEachAddition) {
    CHistoryComboBox box;
    box.LoadHistory(kSection);
    EXPECT_EQ(Enter(box, QStringLiteral("http://a.example")), 0);
    // Written through at once: the file itself holds it.
    QFile file(StoreFile());
    // Reading the file directly bypasses the data QSettings shares in memory. The test never calls
    // sync here, so the bytes must come from the box's own save.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << StoreFile().toStdString();
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("[URL_History]")) << text.constData();
    EXPECT_TRUE(text.contains("URL_History0=http://a.example|")) << text.constData();
    file.close();

    EXPECT_EQ(Enter(box, QStringLiteral("http://b.example")), 1);
    EXPECT_EQ(Stored(0), QStringLiteral("http://a.example|"));
    EXPECT_EQ(Stored(1), QStringLiteral("http://b.example|"));
    EXPECT_TRUE(Stored(2).isNull());
}

// An addition saves the loaded entries again along with the new one. Entry 0 came in without a bar
// and goes out as text, bar and empty extra text, while entry 1 keeps its "kept".
TEST_F(HistoryComboBoxTest, AValueWithoutABarIsWrittenBackWithATrailingBar) {
    Store({{0, QStringLiteral("http://a.example")}, {1, QStringLiteral("http://b.example|kept")}});
    CHistoryComboBox box;
    box.LoadHistory(kSection);
    EXPECT_EQ(Enter(box, QStringLiteral("http://c.example")), 2);
    EXPECT_EQ(Stored(0), QStringLiteral("http://a.example|"));
    EXPECT_EQ(Stored(1), QStringLiteral("http://b.example|kept"));
    EXPECT_EQ(Stored(2), QStringLiteral("http://c.example|"));
}

// Loading stops at the gap, leaving two items, so the addition takes index 2. Saving writes
// indices 0 to 2 and must not clear the section, or the values at 3 and 7 would be lost.
TEST_F(HistoryComboBoxTest, ValuesAboveTheCountAreLeftAlone) {
    Store({{0, QStringLiteral("http://a.example|1")},
           {1, QStringLiteral("http://b.example|2")},
           {3, QStringLiteral("http://d.example|4")},
           {7, QStringLiteral("http://h.example|8")}});
    CHistoryComboBox box;
    box.LoadHistory(kSection);
    EXPECT_EQ(Enter(box, QStringLiteral("http://c.example")), 2);
    EXPECT_EQ(Stored(2), QStringLiteral("http://c.example|"));
    EXPECT_EQ(Stored(3), QStringLiteral("http://d.example|4"));
    EXPECT_EQ(Stored(7), QStringLiteral("http://h.example|8"));
}

// A match returns the existing index and keeps the spelling and extra text stored first, not those
// just typed.
TEST_F(HistoryComboBoxTest, TheSameAddressInOtherLetterCaseKeepsOneEntryAndItsPlace) {
    Store({{0, QStringLiteral("http://A.example/Page|extra")},
           {1, QStringLiteral("http://b.example|")}});
    CHistoryComboBox box;
    box.LoadHistory(kSection);
    EXPECT_EQ(Enter(box, QStringLiteral("HTTP://a.EXAMPLE/page")), 0);
    EXPECT_EQ(Items(box), (QStringList{QStringLiteral("http://A.example/Page"),
                                       QStringLiteral("http://b.example")}));
    EXPECT_EQ(box.GetExtraText(0), QStringLiteral("extra"));
    EXPECT_EQ(Stored(0), QStringLiteral("http://A.example/Page|extra"));
    // Spaces are trimmed before the comparison; otherwise this would become a third item.
    EXPECT_EQ(Enter(box, QStringLiteral("  http://B.EXAMPLE ")), 1);
    EXPECT_EQ(box.count(), 2);
}

// The list holds 16. Adding site17 removes site1 and shifts the rest down, so the returned index
// is 15, the place after the removal, and not 16.
TEST_F(HistoryComboBoxTest, TheSeventeenthAddressDropsTheOldest) {
    CHistoryComboBox box;
    box.LoadHistory(kSection);
    for (int i = 1; i <= 16; ++i) {
        EXPECT_EQ(Enter(box, QStringLiteral("http://site%1.example").arg(i)), i - 1);
    }
    EXPECT_EQ(Enter(box, QStringLiteral("http://site17.example")), 15);
    ASSERT_EQ(box.count(), 16);
    EXPECT_EQ(box.itemText(0), QStringLiteral("http://site2.example"));
    EXPECT_EQ(box.itemText(15), QStringLiteral("http://site17.example"));
    // The text being edited survives the oldest item leaving.
    EXPECT_EQ(box.currentText(), QStringLiteral("http://site17.example"));
    // Every stored value moves down with its item: index 0 now holds site2 and index 15 holds
    // site17.
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(Stored(i), QStringLiteral("http://site%1.example|").arg(i + 2));
    }
    EXPECT_TRUE(Stored(16).isNull());
}

// Covers text that is blank after trimming, text with "./" at the start or further in, and a
// scheme with nothing behind it. The one good entry shows that a refusal neither changes the count
// nor saves a value at index 1.
TEST_F(HistoryComboBoxTest, AddressesThatDoNotBelongAreRefused) {
    const char* refused[] = {
        "",
        "   ",
        "\t\n",
        "./page.html",
        "../pages/a.html",
        "http://a.example/./b.html",
        "http://",
        "  http://\t",
    };
    Store({{0, QStringLiteral("http://a.example|")}});
    CHistoryComboBox box;
    box.LoadHistory(kSection);
    for (const char* text : refused) {
        EXPECT_EQ(Enter(box, QString::fromLatin1(text)), -1) << '"' << text << '"';
        EXPECT_EQ(box.count(), 1) << text;
    }
    EXPECT_TRUE(Stored(1).isNull());
}

TEST_F(HistoryComboBoxTest, AnAddressHoldingABarComesBackWhole) {
    Store({{0, QStringLiteral("http://old.example|title")}});
    // A bar also separates text from extra text, so the address has single, doubled and trailing
    // ones. Split at its first bar, it would come back ending in "q=a".
    const QString address = QStringLiteral("http://shop.example/find?q=a|b||c|");
    {
        CHistoryComboBox box;
        box.LoadHistory(kSection);
        EXPECT_EQ(Enter(box, address), 1);
    }
    // An entry written before keeps its text and extra text beside it.
    EXPECT_EQ(Stored(0), QStringLiteral("http://old.example|title"));
    CHistoryComboBox again;
    again.LoadHistory(kSection);
    EXPECT_EQ(Items(again), (QStringList{QStringLiteral("http://old.example"), address}));
    EXPECT_EQ(again.GetExtraText(0), QStringLiteral("title"));
    EXPECT_EQ(again.GetExtraText(1), QString());
    // Saved again, both stay as they are.
    EXPECT_EQ(Enter(again, QStringLiteral("http://new.example")), 2);
    // A third box reads what the second one saved, which shows that bars do not multiply or vanish
    // over repeated load and save rounds.
    CHistoryComboBox third;
    third.LoadHistory(kSection);
    EXPECT_EQ(third.itemText(1), address);
    EXPECT_EQ(third.GetExtraText(0), QStringLiteral("title"));
}

TEST_F(HistoryComboBoxTest, TypedAddressesEnterTrimmed) {
    CHistoryComboBox box;
    box.LoadHistory(kSection);
    EXPECT_EQ(Enter(box, QStringLiteral(" \thttp://a.example/x.html  \n")), 0);
    EXPECT_EQ(box.itemText(0), QStringLiteral("http://a.example/x.html"));
    EXPECT_EQ(Stored(0), QStringLiteral("http://a.example/x.html|"));
}

TEST_F(HistoryComboBoxTest, SettingsThatCannotBeOpenedLeaveTheHistoryEmptyAndUnsaved) {
    // A file where the settings folder should be: nothing can be created there.
    const QString blocker = m_dir.filePath(QStringLiteral("blocker"));
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // Replaces the path from SetUp before the box is made, so loading and saving both meet the
    // plain file.
    PointSettingsAt(blocker);
    CHistoryComboBox box;
    box.LoadHistory(kSection);
    EXPECT_EQ(box.count(), 0);
    // The history still works in memory: the address is accepted at index 0 although it cannot be
    // stored.
    EXPECT_EQ(Enter(box, QStringLiteral("http://a.example")), 0);
    EXPECT_EQ(box.count(), 1);
    EXPECT_FALSE(QFileInfo(blocker).isDir());
    EXPECT_EQ(QFileInfo(blocker).size(), 0);
}

// A settings file as someone else may have left it.
struct HostileCase {
    const char* label;
    QByteArray file;
    std::optional<QStringList> items;  // unset: only that nothing breaks
};

// The value goes in unescaped, so quotes, backslashes and commas reach the QSettings parser
// exactly as written.
QByteArray Line(int i, const QByteArray& value) {
    return "URL_History" + QByteArray::number(i) + '=' + value + '\n';
}

TEST_F(HistoryComboBoxTest, HostileStoredValuesLoadWithoutFault) {
    const QString longText = QStringLiteral("http://long.example/") + QString(100000, u'x');
    const QString atBuffer = QStringLiteral("http://") + QString(253, u'y');  // 260 in all
    // In "many bars", single bars split "a|b|c|d" after "a", while 5000 bars in a row pair up into
    // a text of 2500. In "commas", QSettings parses an unquoted comma as a list separator, so the
    // box has to join the parts again to give the whole address.
    const std::vector<HostileCase> cases = {
        {"very long", "[URL_History]\n" + Line(0, longText.toLatin1() + "|extra"),
         QStringList{longText}},
        // A value of 260 characters or more is loaded whole.
        {"at the buffer", "[URL_History]\n" + Line(0, atBuffer.toLatin1()), QStringList{atBuffer}},
        // Bars written two by two are bars of the text.
        {"many bars", "[URL_History]\n" + Line(0, "a|b|c|d") + Line(1, QByteArray(5000, '|')),
         QStringList{QStringLiteral("a"), QString(2500, u'|')}},
        {"empty name in the middle",
         "[URL_History]\n" + Line(0, "http://a.example|") + Line(1, "") + Line(2, "http://c|"),
         QStringList{QStringLiteral("http://a.example")}},
        {"control characters",
         "[URL_History]\n" + Line(0, "\"\\x1\\x2\\t\\x1b\\x7f|\\0\"") + Line(1, "http://b|"),
         QStringList{QStringLiteral("\x01\x02\t\x1b\x7f"), QStringLiteral("http://b")}},
        {"commas", "[URL_History]\n" + Line(0, "http://a.example/?q=1,2|x"),
         QStringList{QStringLiteral("http://a.example/?q=1,2")}},
        {"not text",
         "[URL_History]\n" + Line(0, "@Variant(\\0\\0\\0\\x7f\\xff\\xff)") +
             Line(1, "@ByteArray(http://b|)"),
         std::nullopt},
        {"unterminated quote", "[URL_History]\n" + Line(0, "\"http://a.example|"), std::nullopt},
        {"more than sixteen",
         [] {
             // Forty values for a list of 16: the first sixteen are kept, so item 15 is s15.
             QByteArray file = "[URL_History]\n";
             for (int i = 0; i < 40; ++i) {
                 file += Line(i, "http://s" + QByteArray::number(i) + "|");
             }
             return file;
         }(),
         std::nullopt},
    };
    int n = 0;
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.label);
        // A file of its own each: no settings cached from the case before.
        const QString application = QStringLiteral("Hostile%1").arg(++n);
        // The box follows the current application name, so this must precede its creation.
        // TearDown restores the name saved in SetUp.
        QCoreApplication::setApplicationName(application);
        QDir().mkpath(m_dir.filePath(QStringLiteral("ArbelonTests")));
        QFile file(m_dir.filePath(QStringLiteral("ArbelonTests/%1.conf").arg(application)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.file);
        file.close();

        CHistoryComboBox box;
        box.LoadHistory(kSection);
        EXPECT_LE(box.count(), 16);
        if (c.items) {
            EXPECT_EQ(Items(box), *c.items);
        }
        if (QByteArray(c.label) == "more than sixteen") {
            EXPECT_EQ(box.count(), 16);
            EXPECT_EQ(box.itemText(15), QStringLiteral("http://s15"));
        }
        // Rendering the widget sends the loaded text through painting too, including the
        // 100,020-character entry.
        box.resize(300, 30);
        EXPECT_FALSE(box.grab().isNull());
        // The index depends on how many items loaded, so just acceptance is checked. The new
        // address must come last even when a full list has to drop its oldest.
        EXPECT_GE(Enter(box, QStringLiteral("http://new.example")), 0);
        EXPECT_EQ(box.itemText(box.count() - 1), QStringLiteral("http://new.example"));
    }
}

}  // namespace
