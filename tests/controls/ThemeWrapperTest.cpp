/*
 * Checks how CThemeWrapper caches one open theme handle and passes calls on to a replaceable
 * CThemeLibrary. CCountingLibrary supplies entries that merely count, so tests can tell a cached
 * answer from a new call to the provider. Other tests leave out some or all entries, and the last
 * one paints with the application's style and inspects the pixels. An open handle belongs to a
 * window and class list, and is closed before another pair is opened or when the wrapper goes
 * away.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <memory>
#include <stdexcept>

#include "controls/ThemeWrapper.h"

namespace {

// A provider that counts its calls and hands out numbered handles.
struct CCountingLibrary {
    struct CCalls {
        int opens = 0;
        int closes = 0;
        int draws = 0;
        bool closeThrows = false;
        QList<HTHEME> closed;
    };
    // Shared with the entries Make returns, so the counts stay readable after a wrapper is
    // destroyed and closeThrows can still be switched on after one is built.
    std::shared_ptr<CCalls> calls = std::make_shared<CCalls>();
    // Only the addresses matter, as distinct non-null handles. Opens take them in turn, so the
    // ninth would repeat the first.
    static inline char handles[8];

    CThemeLibrary Make() const {
        CThemeLibrary library;
        auto c = calls;
        library.isAppThemed = [] { return true; };
        library.openThemeData = [c](QWidget*, const QString&) {
            return reinterpret_cast<HTHEME>(&handles[c->opens++ % 8]);
        };
        library.closeThemeData = [c](HTHEME theme) -> HRESULT {
            ++c->closes;
            c->closed << theme;
            if (c->closeThrows) {
                throw std::runtime_error("fault in the provider");
            }
            return S_OK;
        };
        library.drawThemeBackground = [c](HTHEME, QPainter&, int, int, const RECT&,
                                          const RECT*) -> HRESULT {
            ++c->draws;
            return S_OK;
        };
        return library;
    }
};

TEST(ThemeWrapper, OpeningTwiceForTheSameWindowAndClassReturnsTheCachedHandle) {
    CCountingLibrary counting;
    CThemeWrapper theme(counting.Make());
    QWidget window;
    const HTHEME first = theme.OpenThemeData(&window, QStringLiteral("COMBOBOX"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(theme.OpenThemeData(&window, QStringLiteral("COMBOBOX")), first);
    EXPECT_EQ(theme.OpenThemeData(&window, QStringLiteral("ComboBox")), first);  // case aside
    EXPECT_EQ(counting.calls->opens, 1);
    EXPECT_EQ(counting.calls->closes, 0);

    // Another class or another window: the open theme is closed first.
    const HTHEME edit = theme.OpenThemeData(&window, QStringLiteral("EDIT"));
    EXPECT_NE(edit, first);
    EXPECT_EQ(counting.calls->opens, 2);
    EXPECT_EQ(counting.calls->closed, QList<HTHEME>{first});
    // A list that only begins like the cached one is another list.
    theme.OpenThemeData(&window, QStringLiteral("EDIT;COMBOBOX"));
    EXPECT_EQ(counting.calls->opens, 3);
    QWidget other;
    theme.OpenThemeData(&other, QStringLiteral("EDIT;COMBOBOX"));
    EXPECT_EQ(counting.calls->opens, 4);
    // Three closes for four opens: the last theme is still open.
    EXPECT_EQ(counting.calls->closes, 3);
}

TEST(ThemeWrapper, AWindowThatIsGoneIsNotTheCachedOne) {
    CCountingLibrary counting;
    CThemeWrapper theme(counting.Make());
    auto window = std::make_unique<QWidget>();
    theme.OpenThemeData(window.get(), QStringLiteral("COMBOBOX"));
    // The class stays the same, so just the window tells the two opens apart. The wrapper has to
    // notice that the first one was destroyed.
    window.reset();
    QWidget replacement;
    theme.OpenThemeData(&replacement, QStringLiteral("COMBOBOX"));
    EXPECT_EQ(counting.calls->opens, 2);
    // The provider is not asked to close a theme of a window that is gone.
    EXPECT_EQ(counting.calls->closes, 0);
}

TEST(ThemeWrapper, CloseKeepsTheThemeWhenAskedAndOtherwiseClosesItOnce) {
    CCountingLibrary counting;
    QWidget window;
    {
        CThemeWrapper theme(counting.Make());
        EXPECT_EQ(theme.CloseThemeData(false), S_OK);  // nothing open
        const HTHEME open = theme.OpenThemeData(&window, QStringLiteral("COMBOBOX"));
        // True keeps the handle cached, so the next open returns it without asking the provider.
        EXPECT_EQ(theme.CloseThemeData(true), S_OK);
        EXPECT_EQ(counting.calls->closes, 0);
        EXPECT_EQ(theme.OpenThemeData(&window, QStringLiteral("COMBOBOX")), open);
        EXPECT_EQ(theme.CloseThemeData(false), S_OK);
        // With nothing left open this succeeds without a second call, and closes stays at 1.
        EXPECT_EQ(theme.CloseThemeData(false), S_OK);
        EXPECT_EQ(counting.calls->closes, 1);
        // Closed: the next open asks the provider again.
        theme.OpenThemeData(&window, QStringLiteral("COMBOBOX"));
        EXPECT_EQ(counting.calls->opens, 2);
    }
    // Destruction closes what is open.
    EXPECT_EQ(counting.calls->closes, 2);

    // An exception from the provider must not escape: it becomes S_FALSE. The handle is forgotten
    // first or regardless, so the next close finds nothing to do.
    CThemeWrapper faulty(counting.Make());
    counting.calls->closeThrows = true;
    faulty.OpenThemeData(&window, QStringLiteral("COMBOBOX"));
    EXPECT_EQ(faulty.CloseThemeData(false), S_FALSE);
    EXPECT_EQ(faulty.CloseThemeData(false), S_OK);  // it was cleared all the same
}

TEST(ThemeWrapper, WithoutEntriesItIsNotThemedAndDoesNothing) {
    CThemeWrapper none(CThemeLibrary{});
    QWidget window;
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter painter(&image);
    EXPECT_FALSE(none.IsAppThemed());
    EXPECT_EQ(none.OpenThemeData(&window, QStringLiteral("COMBOBOX")), nullptr);
    EXPECT_EQ(none.DrawThemeBackground(painter, 1, 1, RECT{0, 0, 10, 10}, nullptr), S_FALSE);
    EXPECT_EQ(none.CloseThemeData(false), S_OK);

    // No style at all is the same.
    CThemeWrapper unstyled(StyleThemeLibrary(nullptr));
    EXPECT_FALSE(unstyled.IsAppThemed());
    EXPECT_EQ(unstyled.OpenThemeData(&window, QStringLiteral("COMBOBOX")), nullptr);

    // Only some entries: what is missing answers as absent.
    CThemeLibrary partial;
    // The address of a static serves as a non-null handle. With just this entry present, opening
    // works, drawing gives S_FALSE and closing still gives S_OK.
    partial.openThemeData = [](QWidget*, const QString&) {
        static char handle;
        return reinterpret_cast<HTHEME>(&handle);
    };
    CThemeWrapper half(partial);
    EXPECT_FALSE(half.IsAppThemed());
    EXPECT_NE(half.OpenThemeData(&window, QStringLiteral("COMBOBOX")), nullptr);
    EXPECT_EQ(half.DrawThemeBackground(painter, 1, 1, RECT{0, 0, 10, 10}, nullptr), S_FALSE);
    EXPECT_EQ(half.CloseThemeData(false), S_OK);
}

TEST(ThemeWrapper, TheApplicationStyleDrawsTheComboBoxButton) {
    CThemeWrapper theme;
    ASSERT_TRUE(theme.IsAppThemed());
    QWidget window;
    // The style offers no theme for this class. In the list below, one known class is enough, in
    // any letter case.
    EXPECT_EQ(theme.OpenThemeData(&window, QStringLiteral("BUTTON")), nullptr);
    const HTHEME combo = theme.OpenThemeData(&window, QStringLiteral("EDIT;combobox"));
    ASSERT_NE(combo, nullptr);

    QImage image(20, 20, QImage::Format_RGB32);
    // Magenta marks untouched pixels, so whatever differs later was painted.
    image.fill(Qt::magenta);
    QPainter painter(&image);
    const RECT rc{2, 2, 18, 18};
    EXPECT_EQ(theme.DrawThemeBackground(painter, CP_DROPDOWNBUTTON, CBXS_PRESSED, rc, nullptr),
              S_OK);
    // Part 7 is not one the style library draws, so it is refused with an error.
    EXPECT_EQ(theme.DrawThemeBackground(painter, 7, CBXS_NORMAL, rc, nullptr), E_INVALIDARG);
    // Painting must be finished before the image is read.
    painter.end();
    int painted = 0;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            // The rectangle covers columns and rows 2 to 17, which is 256 pixels. Nothing outside
            // may change, and more than 100 must, which leaves room for styles that do not fill it
            // all.
            const bool inside = x >= 2 && x < 18 && y >= 2 && y < 18;
            const bool touched = image.pixelColor(x, y) != QColor(Qt::magenta);
            EXPECT_FALSE(!inside && touched) << x << "," << y;
            painted += touched;
        }
    }
    EXPECT_GT(painted, 100);
}

}  // namespace
