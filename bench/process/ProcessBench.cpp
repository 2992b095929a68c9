// bench_process: the program weighed as whole processes, each against a
// reference run in turn with it in the same run:
//   - `pagewright emit css` and `pagewright publish` of the default object
//     against a bare QtCore program that prints a file: wall time and peak
//     resident memory, on an X display and without one;
//   - the design window (`pagewright edit`) against a bare Qt main window on
//     the X display: the time until it is first on the screen and its
//     resident memory a second later, then the page dock's first show (F6)
//     until its page has loaded;
//   - a site of 10^3 pages published with a bar of 50 buttons and 140 links
//     against Hugo building the same pages with a navigation of 50 links
//     (when hugo is installed), and one of 10^4 pages: the cost of a page
//     and the peak memory as the site grows.
// Prints the medians, then each goal as a ratio and whether it holds.
//
//   bench_process [--runs N] [--large-runs N] [--only commands,window,site] [--check]
//                 [--keep]

#include <unistd.h>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

#include "bench/SiteBuilder.h"
#include "bench/process/FigureTable.h"
#include "bench/process/HugoSite.h"
#include "bench/process/ProcessRunner.h"
#include "bench/process/VirtualDisplay.h"

namespace {

constexpr int kButtons = 50;
constexpr int kBarLinks = 140;
constexpr int kNavLinks = 50;
constexpr int kSmallSite = 1000;
constexpr int kLargeSite = 10000;

const QString kPagewright = QStringLiteral(BENCH_PAGEWRIGHT);
const QString kBareCore = QStringLiteral(BENCH_BARE_CORE);
const QString kBareWindow = QStringLiteral(BENCH_BARE_WINDOW);

const QString kWall = QStringLiteral("wall ms");
const QString kPeak = QStringLiteral("peak MiB");
const QString kShown = QStringLiteral("shown ms");
const QString kResident = QStringLiteral("resident MiB");
const QString kPage = QStringLiteral("ms");

// One case of a round: what it runs, under which name its figures go.
struct CCase {
    QString row;
    // Called once per round. With `record` false the work is done all the same, but its figures
    // are dropped.
    std::function<void(bool record)> run;
};

// Runs the cases in turn, `rounds` times, after one round that warms the
// caches and is not recorded.
void RunRounds(const QList<CCase>& cases, int rounds) {
    // Round 0 is the warm-up, so 7 rounds make 8 passes. Taking the cases in turn within a round
    // spreads a slow spell of the machine over the program and its reference alike.
    for (int round = 0; round <= rounds; ++round) {
        for (const CCase& each : cases) {
            each.run(round > 0);
        }
    }
}

// Counts through all subfolders, since a site's pages are not all at the top.
int CountPages(const QString& folder) {
    int count = 0;
    QDirIterator pages(folder, {QStringLiteral("*.html")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (pages.hasNext()) {
        pages.next();
        ++count;
    }
    return count;
}

// Makes the folder if it is missing and returns its path, so the result can go straight into an
// environment variable.
QString Folder(const QTemporaryDir& scratch, const QString& name) {
    const QString path = scratch.filePath(name);
    QDir().mkpath(path);
    return path;
}

// Holds the measured sections and the table they fill. Each section first prepares its input files
// untimed, then builds a list of cases and hands it to RunRounds. UseDisplay has to come before
// Commands and Window if they are to run on a display. A run that goes wrong throws CRunFailure,
// which passes through the section to main.
class CProcessBench {
public:
    CProcessBench(CProcessRunner& runner, const QTemporaryDir& scratch)
        : m_runner(runner), m_scratch(scratch) {
        // The base environment: the caller's own without its display variables. The environment
        // with a display is later derived from it.
        m_none = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
            m_none.remove(QString::fromLatin1(name));
        }
        // Settings and runtime files go to the scratch folder, never the user's.
        m_none.insert(QStringLiteral("XDG_CONFIG_HOME"), Folder(scratch, QStringLiteral("config")));
        const QString runtime = Folder(scratch, QStringLiteral("runtime"));
        // The XDG base directory rules require the runtime folder to be accessible to its owner
        // alone.
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_none.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        // The browser engine's sandbox cannot start as root.
        if (geteuid() == 0) {
            m_none.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
        }
    }

    // Starts from a copy of m_none, so the scratch settings and runtime folders apply with a
    // display too. Until this is called m_display stays empty, which Commands takes to mean that
    // there is no display.
    void UseDisplay(const QString& name) {
        m_display = m_none;
        m_display.insert(QStringLiteral("DISPLAY"), name);
        m_display.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    }

    CFigureTable& Table() { return m_table; }

    // The peaks are the programs' own: the measuring tool adds next to
    // nothing to what a program of its own holds.
    void CheckPeaks() {
        // Runs a program that does almost nothing, so the peak it shows is close to what the
        // measuring itself adds. Above 4 MiB the exception ends the benchmark before any section
        // has run.
        const CCommandFigures nothing = m_runner.Command({QStringLiteral("/bin/true")}, m_none);
        if (nothing.peakMb > 4) {
            throw CRunFailure(QStringLiteral("/bin/true peaks at %1 MiB: the peaks would not be "
                                             "the programs' own")
                                  .arg(nothing.peakMb, 0, 'f', 1)
                                  .toStdString());
        }
    }

    void Commands(int rounds) {
        // The reference prints what emit css prints.
        const QString css = m_scratch.filePath(QStringLiteral("default.css"));
        // Done once and untimed: its figures are ignored, and the file becomes the input of every
        // bare QtCore run below.
        m_runner.Command({kPagewright, QStringLiteral("emit"), QStringLiteral("css")}, m_none, css);
        QList<CCase> cases;
        for (const bool display : {true, false}) {
            // Without a display only the second pass adds cases. The display goals then find no
            // figures and are printed as not measured.
            if (display && m_display.isEmpty()) {
                continue;
            }
            const QProcessEnvironment environment = display ? m_display : m_none;
            const QString where =
                display ? QStringLiteral(", display") : QStringLiteral(", no display");
            cases.append(CommandCase(QStringLiteral("bare QtCore program") + where,
                                     {kBareCore, css}, environment));
            cases.append(CommandCase(QStringLiteral("emit css") + where,
                                     {kPagewright, QStringLiteral("emit"), QStringLiteral("css")},
                                     environment));
            const QString output = m_scratch.filePath(QStringLiteral("publish"));
            // The lambda copies its locals, because it runs in RunRounds after this loop iteration
            // has ended.
            cases.append({QStringLiteral("publish") + where, [=, this](bool record) {
                              // Each run publishes into a folder that does not exist yet, so no
                              // run finds the files of the one before. The removal happens before
                              // the command starts and is not part of its time.
                              QDir(output).removeRecursively();
                              Record(QStringLiteral("publish") + where, record,
                                     m_runner.Command({kPagewright, QStringLiteral("publish"),
                                                       QStringLiteral("-o"), output},
                                                      environment));
                          }});
        }
        RunRounds(cases, rounds);
    }

    void Window(int rounds) {
        // Shared by both cases through a reference, so no two runs get the same settings folder: 7
        // rounds make 8 passes over two cases and use the numbers 0 to 15. The reference stays
        // valid because RunRounds finishes inside this method.
        int run = 0;
        const auto windowCase = [&](const QString& row, const QStringList& command, bool page) {
            return CCase{row, [=, this, &run](bool record) {
                             // A fresh settings folder: nothing left behind is offered.
                             QProcessEnvironment environment = m_display;
                             // Replaces the common settings folder in this run's own copy of the
                             // environment; m_display itself is unchanged.
                             environment.insert(
                                 QStringLiteral("XDG_CONFIG_HOME"),
                                 Folder(m_scratch, QStringLiteral("window-config-%1").arg(run++)));
                             const CWindowFigures figures =
                                 m_runner.Window(command, environment, page);
                             if (record) {
                                 m_table.Add(row, kShown, figures.shownMs);
                                 m_table.Add(row, kResident, figures.residentMb);
                                 // A negative time means that no page was measured. A measured one
                                 // goes under a row of its own, which PrintGoals looks up by
                                 // exactly this text.
                                 if (figures.pageMs >= 0) {
                                     m_table.Add(QStringLiteral("page dock, first show"), kPage,
                                                 figures.pageMs);
                                 }
                             }
                         }};
        };
        // The page dock is timed only for `edit`, and only if the runner can show it; the bare
        // window has none.
        RunRounds({windowCase(QStringLiteral("bare main window"), {kBareWindow}, false),
                   windowCase(QStringLiteral("edit"), {kPagewright, QStringLiteral("edit")},
                              m_runner.CanShowPage())},
                  rounds);
    }

    void Site(int rounds, int largeRounds) {
        // An empty path leaves out the Hugo cases. Their medians are then 0, and the goal against
        // Hugo is reported as not measured.
        const QString hugo = QStandardPaths::findExecutable(QStringLiteral("hugo"));
        if (hugo.isEmpty()) {
            std::printf("hugo is not installed: the sites are not weighed against it\n");
        }
        // The default object is dumped once, and both site sizes build their bar from this file.
        const QString json = m_scratch.filePath(QStringLiteral("default.json"));
        m_runner.Command({kPagewright, QStringLiteral("dump")}, m_none, json);
        // Each size gets its own list and finishes all its rounds before the next begins. Hugo and
        // the program are thus compared in turn at the same size, and the large site can have
        // fewer rounds.
        for (const auto& [pages, count] :
             {std::pair{kSmallSite, rounds}, std::pair{kLargeSite, largeRounds}}) {
            QList<CCase> cases;
            if (!hugo.isEmpty()) {
                cases.append(HugoCase(hugo, pages));
            }
            cases.append(SiteCase(json, pages));
            RunRounds(cases, count);
        }
    }

private:
    // Every command case ends here, so the warm-up round runs the same commands but leaves nothing
    // in the table.
    void Record(const QString& row, bool record, const CCommandFigures& figures) {
        if (record) {
            m_table.Add(row, kWall, figures.wallMs);
            m_table.Add(row, kPeak, figures.peakMb);
        }
    }

    // Only builds the case. The command runs when RunRounds calls it, with the copies of the row,
    // command and environment captured here.
    CCase CommandCase(const QString& row, const QStringList& command,
                      const QProcessEnvironment& environment) {
        return {row, [=, this](bool record) {
                    Record(row, record, m_runner.Command(command, environment));
                }};
    }

    // Gives "hugo, 10^3 pages" for 1000 pages; any size other than kSmallSite is labelled 10^4.
    // PrintGoals spells these names out, so a change of format or of the site sizes has to be made
    // there as well.
    static QString SiteRow(const char* what, int pages) {
        return QStringLiteral("%1, 10^%2 pages")
            .arg(QLatin1String(what))
            .arg(pages == kSmallSite ? 3 : 4);
    }

    // Writes the site source once, while the case is being built, so only Hugo's own run is timed.
    // A source that cannot be written ends the benchmark.
    CCase HugoCase(const QString& hugo, int pages) {
        const QString source = m_scratch.filePath(QStringLiteral("hugo-%1").arg(pages));
        if (const QString wrong = WriteHugoSite(source, pages, kNavLinks); !wrong.isEmpty()) {
            throw CRunFailure(wrong.toStdString());
        }
        const QString output = m_scratch.filePath(QStringLiteral("hugo-out-%1").arg(pages));
        const QString row = SiteRow("hugo", pages);
        return {row, [=, this](bool record) {
                    QDir(output).removeRecursively();
                    Record(row, record,
                           m_runner.Command({hugo, QStringLiteral("--quiet"), QStringLiteral("-s"),
                                             source, QStringLiteral("-d"), output},
                                            m_none));
                    // Checked in the warm-up round too, so an incomplete build stops the benchmark
                    // before any of its figures are recorded.
                    CheckPages(row, output, pages);
                }};
    }

    // Prepares the files of one site size before any timing: the default object gets its menu as
    // JSON, load-json turns that into a project, and the site structure is written beside it. Only
    // the publish command in the returned case is measured.
    CCase SiteCase(const QString& json, int pages) {
        QFile defaults(json);
        defaults.open(QIODevice::ReadOnly);
        // The menu's links are spread over the number of pages in this site, so each size needs a
        // bar and a project of its own.
        const QJsonObject bar = bench_site::WithMenu(
            QJsonDocument::fromJson(defaults.readAll()).object(), kButtons, kBarLinks, pages);
        const QString barJson = m_scratch.filePath(QStringLiteral("bar-%1.json").arg(pages));
        const QString project = m_scratch.filePath(QStringLiteral("bar-%1.pwx").arg(pages));
        const QString site = m_scratch.filePath(QStringLiteral("site-%1.xml").arg(pages));
        QFile barFile(barJson);
        QFile siteFile(site);
        if (!barFile.open(QIODevice::WriteOnly) || !siteFile.open(QIODevice::WriteOnly) ||
            barFile.write(QJsonDocument(bar).toJson()) < 0 ||
            siteFile.write(bench_site::SiteText(pages).toUtf8()) < 0) {
            throw CRunFailure("cannot write the bar and the site file");
        }
        // Closing flushes what QFile still buffers. The commands below are separate processes and
        // could otherwise read files that are cut short.
        barFile.close();
        siteFile.close();
        m_runner.Command(
            {kPagewright, QStringLiteral("load-json"), barJson, QStringLiteral("-o"), project},
            m_none);
        const QString output = m_scratch.filePath(QStringLiteral("site-out-%1").arg(pages));
        const QString row = SiteRow("publish --site", pages);
        return {row, [=, this](bool record) {
                    // Without this, pages left by an earlier run would be counted by CheckPages
                    // and could hide that the current run wrote too few.
                    QDir(output).removeRecursively();
                    Record(row, record,
                           m_runner.Command(
                               {kPagewright, QStringLiteral("publish"), project,
                                QStringLiteral("--site"), site, QStringLiteral("-o"), output},
                               m_none));
                    CheckPages(row, output, pages);
                }};
    }

    // What is timed is the whole site: every page written, no other.
    static void CheckPages(const QString& row, const QString& output, int pages) {
        // Both too few and too many pages are an error: either way the time would not be that of
        // the site named in the row.
        if (const int written = CountPages(output); written != pages) {
            throw CRunFailure(QStringLiteral("%1 wrote %2 pages, not %3")
                                  .arg(row)
                                  .arg(written)
                                  .arg(pages)
                                  .toStdString());
        }
    }

    // The runner and the scratch folder belong to the caller and must outlive this object, as the
    // cases use both while they run.
    CProcessRunner& m_runner;
    const QTemporaryDir& m_scratch;
    QProcessEnvironment m_none;
    // Empty until UseDisplay is called.
    QProcessEnvironment m_display;
    CFigureTable m_table;
};

// Gives 0 when either figure is missing, which also avoids a division by zero. Goal prints a 0 as
// not measured.
double Ratio(double a, double b) {
    return a > 0 && b > 0 ? a / b : 0;
}

// Looks the rows up by name, and Median answers 0 for a name it does not know. A row renamed in
// only one place therefore shows up as "not measured", not as an error.
void PrintGoals(CFigureTable& table) {
    std::printf("\nGoals (medians of the same run; x: the first over its reference):\n");
    for (const char* where : {", display", ", no display"}) {
        const QString bare = QStringLiteral("bare QtCore program") + QLatin1String(where);
        for (const char* command : {"emit css", "publish"}) {
            const QString row = QLatin1String(command) + QLatin1String(where);
            table.Goal(row + QStringLiteral(": wall over the bare QtCore program's"),
                       Ratio(table.Median(row, kWall), table.Median(bare, kWall)), 6.0);
            table.Goal(row + QStringLiteral(": peak memory over the bare QtCore program's"),
                       Ratio(table.Median(row, kPeak), table.Median(bare, kPeak)), 2.6);
        }
    }
    const QString bareWindow = QStringLiteral("bare main window");
    const QString edit = QStringLiteral("edit");
    table.Goal(QStringLiteral("edit: shown over the bare main window's"),
               Ratio(table.Median(edit, kShown), table.Median(bareWindow, kShown)), 1.5);
    table.Goal(QStringLiteral("edit: resident memory over the bare main window's"),
               Ratio(table.Median(edit, kResident), table.Median(bareWindow, kResident)), 1.3);
    // An absolute limit in milliseconds, since the bare window has no page dock to compare with.
    table.Goal(QStringLiteral("page dock: first show until its page has loaded"),
               table.Median(QStringLiteral("page dock, first show"), kPage), 1000, " ms");
    const QString small = QStringLiteral("publish --site, 10^3 pages");
    const QString large = QStringLiteral("publish --site, 10^4 pages");
    table.Goal(
        QStringLiteral("publish --site, 10^3 pages: wall over Hugo's"),
        Ratio(table.Median(small, kWall), table.Median(QStringLiteral("hugo, 10^3 pages"), kWall)),
        1.0);
    // Compares the time per page, not per site. For instance, 20000 ms for 10^4 pages is 2 ms a
    // page and 1600 ms for 10^3 is 1.6, a ratio of 1.25 that holds.
    table.Goal(
        QStringLiteral("publish --site: a page at 10^4 pages over one at 10^3"),
        Ratio(table.Median(large, kWall) / kLargeSite, table.Median(small, kWall) / kSmallSite),
        1.3);
    // Not divided by the pages: ten times as many pages may at most double the peak.
    table.Goal(QStringLiteral("publish --site: peak memory at 10^4 pages over 10^3"),
               Ratio(table.Median(large, kPeak), table.Median(small, kPeak)), 2.0);
    // Printed for information without going through Goal, so it changes neither the judged nor the
    // missed count. The line is left out when Hugo was not run at this size.
    if (const double hugo = Ratio(table.Median(large, kWall),
                                  table.Median(QStringLiteral("hugo, 10^4 pages"), kWall));
        hugo > 0) {
        std::printf("  %-64s %8.2fx  (no goal)\n", "publish --site, 10^4 pages: wall over Hugo's",
                    hugo);
    }
}

}  // namespace

// Sets up the scratch folder, runner and display, runs the chosen sections in a fixed order
// whatever the order in --only, then prints the table and the goals. The exit status is 1 after a
// failed run, or after a missed goal if --check is given.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "The program weighed as whole processes against bare Qt programs and Hugo."));
    parser.addHelpOption();
    const QCommandLineOption runs(QStringLiteral("runs"),
                                  QStringLiteral("Measured runs of each case."),
                                  QStringLiteral("N"), QStringLiteral("7"));
    const QCommandLineOption largeRuns(QStringLiteral("large-runs"),
                                       QStringLiteral("Measured runs of the 10^4-page sites."),
                                       QStringLiteral("N"), QStringLiteral("3"));
    const QCommandLineOption only(QStringLiteral("only"),
                                  QStringLiteral("Sections to run: commands, window, site."),
                                  QStringLiteral("LIST"), QStringLiteral("commands,window,site"));
    const QCommandLineOption check(QStringLiteral("check"),
                                   QStringLiteral("Exit with status 1 when a goal is missed."));
    const QCommandLineOption keep(QStringLiteral("keep"),
                                  QStringLiteral("Keep the scratch folder (the sites, the "
                                                 "projects) and print where it is."));
    parser.addOptions({runs, largeRuns, only, check, keep});
    parser.process(app);
    // toInt() gives 0 for text that is not a number, so such a value, like 0 or a negative one,
    // leads to a single recorded run.
    const int rounds = std::max(1, parser.value(runs).toInt());
    const int largeRounds = std::max(1, parser.value(largeRuns).toInt());
    const QStringList sections = parser.value(only).split(QLatin1Char(','));

    // Declared before the runner and the bench, so it is destroyed after them. Its destructor
    // deletes the folder on the early return as well, unless --keep turned that off.
    QTemporaryDir scratch;
    if (parser.isSet(keep)) {
        scratch.setAutoRemove(false);
        std::printf("scratch folder %s\n", qPrintable(scratch.path()));
    }
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    CProcessRunner runner(QStringLiteral(BENCH_MEASURE_RUN), xdotool);
    CProcessBench bench(runner, scratch);
    CVirtualDisplay display;
    // The site section runs its commands without a display, so `--only site` does not open one.
    if (sections.contains(QStringLiteral("commands")) ||
        sections.contains(QStringLiteral("window"))) {
        // Failing to get a display is not fatal. UseDisplay is then not called, and Commands
        // measures only its cases without a display.
        if (const QString wrong = display.Open(qEnvironmentVariable("DISPLAY")); !wrong.isEmpty()) {
            std::fprintf(stderr, "bench_process: %s: only the figures without a display follow\n",
                         qPrintable(wrong));
        } else {
            bench.UseDisplay(display.Name());
            std::printf("X display %s (%s)\n", qPrintable(display.Name()),
                        display.IsOwn() ? "Xvfb of its own" : "from DISPLAY");
        }
    }
    if (xdotool.isEmpty()) {
        std::printf("xdotool is not installed: the page dock's first show is not measured\n");
    }
    try {
        // Comes first, because every memory figure that follows depends on it.
        bench.CheckPeaks();
        if (sections.contains(QStringLiteral("commands"))) {
            bench.Commands(rounds);
        }
        // The window section is skipped without a display, and its goals then appear as not
        // measured.
        if (sections.contains(QStringLiteral("window")) && !display.Name().isEmpty()) {
            bench.Window(rounds);
        }
        if (sections.contains(QStringLiteral("site"))) {
            bench.Site(rounds, largeRounds);
        }
    } catch (const CRunFailure& failure) {
        // A failed run ends the program here: neither the table nor the goals are printed, even
        // for sections that had finished.
        std::fprintf(stderr, "bench_process: %s\n", failure.what());
        return 1;
    }
    bench.Table().Print();
    PrintGoals(bench.Table());
    // Goals without figures are in neither number. With 9 judged and 1 missed this prints "8 of 9
    // goals hold".
    std::printf("%d of %d goals hold\n", bench.Table().Judged() - bench.Table().Missed(),
                bench.Table().Judged());
    // Without --check a missed goal is only printed and the status stays 0. A goal that was not
    // measured does not count as missed.
    return parser.isSet(check) && bench.Table().Missed() > 0 ? 1 : 0;
}
