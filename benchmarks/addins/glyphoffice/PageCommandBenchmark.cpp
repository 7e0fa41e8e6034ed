// The page commands as glyphoffice runs them on a page file (read it, make
// sure it can be written, convert, write it with its previous version kept
// as FILE~) on pages of 10 KB, 1 MB and 10 MB, each beside a bare
// parse-and-write of the same page in the same iteration: the file read,
// parsed with gumbo and its bytes written to a file.
//
// A page is paragraphs of about 1 KB of running text; every tenth holds a
// formula that becomes a glyph picture (to-image); to-formula runs on the
// page that to-image made. The time is the command's; "reference_ms" is the
// bare parse-and-write's and "ratio" the two's quotient, both over the same
// iterations. The pages and the picture folder lie in /dev/shm where there
// is one, so that the disk's sync times stay out of both.
//
// Each run of a command has what one run of glyphoffice has: the program
// folder read from the registration, the Windows folder from the
// environment, and a picture renderer of its own (its fonts found and opened
// by that run). Neither side pays for starting a process.
//
// BM_ToImageAsPrograms and BM_ToFormulaAsPrograms time the commands as a user
// meets them: glyphoffice started on the page file, without a display, beside
// Python's html.parser reading, parsing and writing it (parse_and_write.py),
// each a whole program from its start to its end. BM_BareParseAndWriteAsProgram
// times, beside the same Python program, a program that only reads the page,
// parses it with gumbo and writes it: the parser's own share of the ratio.
//
// BM_ToImageFloor times, beside the same reference, the least that any
// to-image run of one picture does beyond it, made of bare library calls: the
// glyph database opened, one row sought on its index and the file closed; the
// picture font opened, the character drawn and the font closed; the picture
// written; the page written to a temporary renamed over it, its previous
// version kept as FILE~. Its "ratio" is the lowest the command could reach.
//
// BM_PeakMemory runs each side once in a process of its own (this program,
// started again with "--child") and gives both peaks (VmHWM) in MB.
//
// BM_ToImageProgramBesideGumbo and BM_ToFormulaProgramBesideGumbo run the
// commands as programs beside bare_parse_and_write (a program of nothing but
// gumbo), on pages that hold in every KB a formula of a standard character,
// one drawn as a picture and one missing from the database, in turn on the
// same page file: "ratio" is the quotient of the wall times, "cpu_ratio" of
// the processor times and "peak_ratio" of the peak memories (each program's
// own, as measured_run gives them). They fail when the page text the command leaves differs
// from the reference's, read by gumbo alone and changed as the command
// should change it: the standard character in place of its formula, no text
// for a picture, the missing formula as it was (to-formula: the pictures'
// formulas back). The goals: 10 KB within 3 times the reference, 1 MB and
// 10 MB within 1.5 times in time and in peak memory.
#include "AppPaths.h"
#include "ConversionFixture.h"
#include "FileReplacement.h"
#include "FontCvtBitmap.h"
#include "GeneratedGlyphs.h"
#include "glyphoffice/FrontPageAddin.h"
#include "glyphoffice/ConversionDrivers.h"
#include "office/page/HtmlPage.h"
#include "RegistryFolder.h"

#include <QDir>
#include <QTemporaryDir>
#include <gumbo.h>
#include <sqlite3.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using office::page::HtmlPage;
namespace fs = std::filesystem;

extern char **environ;

namespace {

constexpr int glyphCount = 2000;
constexpr qsizetype paragraphBytes = 1024;

QString memoryFolder()
{
    return (fs::exists("/dev/shm") ? u"/dev/shm"_s : QDir::tempPath()) + u"/glyphkeep-bench-XXXXXX"_s;
}

// The glyph database of the registered program folder, the Windows folder
// and a folder for the pages; the children of BM_PeakMemory inherit the
// registry's folder and the Windows folder through the environment.
struct Folders {
    Folders()
        : windows(memoryFolder())
        , pages(memoryFolder())
    {
        fixtures::buildDatabase(program.path().toStdU16String(), u"glyphkeep.mdb"_s,
                                fixtures::fixtureText(u"rows/conversion-main.sql"_s)
                                    // one of the three codes the picture font draws
                                    + generatedGlyphs::rows(glyphCount, u"char(57344 + i % 3)"_s, u"1"_s));
        if (registry::registerMainProgram(program.path() + u"/glyphkeep"_s) != 0)
            std::abort();
        qputenv("GLYPHKEEP_WINDOWS_DIR", windows.path().toUtf8());
        fs::create_directories(windowsDir() / "Temp");
    }
    fs::path windowsDir() const { return windows.path().toStdString(); }
    fs::path page(const char *name) const { return fs::path(pages.path().toStdString()) / name; }
    RegistryFolder registry;
    QTemporaryDir program;
    QTemporaryDir windows;
    QTemporaryDir pages;
};

const Folders &folders()
{
    static const Folders shared;
    return shared;
}

// Generated glyph i, drawn as a picture in the first extension font.
QString pictureFormula(int k)
{
    const int i = 1 + (k * 19) % glyphCount;
    return QString(QChar(char16_t(0x4E00 + i / 100))) + QChar(0xF6A4) + QChar(char16_t(0x4E00 + i % 100));
}

QByteArray pageOf(qsizetype size)
{
    const QByteArray filler = u"這是一段正文的文字，用來充滿頁面，"_s.toUtf8();
    QByteArray html = "<html><head><meta charset=\"utf-8\"><title>bench</title></head>\r\n<body>\r\n";
    for (int k = 0; html.size() < size; ++k) {
        QByteArray line = "<p>";
        if (k % 10 == 0)
            line += "<font face=\"" + u"標楷體"_s.toUtf8() + "\">其中有一個構字式" + pictureFormula(k / 10).toUtf8()
                  + "</font>，後面還有一些說明";
        while (line.size() + filler.size() < paragraphBytes - 6)
            line += filler;
        html += line + "</p>\r\n";
    }
    return html + "</body>\r\n</html>\r\n";
}

void writeFile(const fs::path &file, const QByteArray &bytes)
{
    const int out = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out < 0 || ::write(out, bytes.constData(), size_t(bytes.size())) != bytes.size())
        std::abort();
    ::close(out);
}

// The reference: the file read, parsed with gumbo, its bytes written.
void bareParseAndWrite(const fs::path &file, const fs::path &written)
{
    const QByteArray bytes = lockedfile::readFile(file);
    GumboOutput *output = gumbo_parse_with_options(&kGumboDefaultOptions, bytes.constData(), size_t(bytes.size()));
    benchmark::DoNotOptimize(output->root);
    gumbo_destroy_output(&kGumboDefaultOptions, output);
    writeFile(written, bytes);
}

enum class Command { ToImage, ToFormula };

// to-image as one run of glyphoffice without a display does it: the
// standard environment, the candidate dialog left unanswered.
void convertToImages(HtmlPage &page)
{
    static generatedGlyphs::NoChoice chooser;
    installPictureFont();
    std::optional<FontCvtBitmap> renderer;
    ConversionEnvironment environment = ConversionEnvironment::standard();
    environment.chooser = []() -> CandidateChooser & { return chooser; };
    environment.renderer = [&renderer]() -> FontCvtBitmap & { return renderer ? *renderer : renderer.emplace(); };
    FrontPageAddin(environment, glyphoffice::driverOf(office::HostKind::FrontPage).candidateStep).ConvertExpToImg(page);
}

// What `glyphoffice page to-image|to-formula FILE` does.
void runCommand(Command command, const fs::path &file)
{
    const auto page = HtmlPage::open(file);
    page->prepareSave();
    if (command == Command::ToImage)
        convertToImages(*page);
    else
        FrontPageAddin::ConvertImgToExp(*page);
    if (!page->Saved())
        page->Save();
}

// The page a command starts from: for to-formula, the page to-image made.
const QByteArray &startingPage(Command command, qsizetype size)
{
    static std::map<std::pair<Command, qsizetype>, QByteArray> pages;
    QByteArray &page = pages[{command, size}];
    if (page.isEmpty()) {
        page = pageOf(size);
        if (command == Command::ToFormula) {
            const fs::path file = folders().page("made.htm");
            writeFile(file, page);
            runCommand(Command::ToImage, file);
            page = lockedfile::readFile(file);
        }
    }
    return page;
}

double seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

using Side = std::function<void(const fs::path &)>;

// The page file that both sides of a timed iteration run on.
fs::path timedPage() { return folders().page("page.htm"); }

void bareReference(const fs::path &file) { bareParseAndWrite(file, folders().page("written.htm")); }

// Times `measuredSide` on the page beside `referenceSide` (which leaves the
// page's bytes as they are), each iteration on the page as it was and
// without the previous run's pictures.
void besideTheReference(benchmark::State &state, const QByteArray &page, const Side &measuredSide,
                        const Side &referenceSide = bareReference)
{
    const fs::path file = timedPage();
    double reference = 0;
    double measured = 0;
    for (auto _ : state) {
        writeFile(file, page);
        fs::remove_all(folders().windowsDir() / "Temp" / "GlyphkeepTempDir");
        auto start = std::chrono::steady_clock::now();
        referenceSide(file);
        reference += seconds(start);
        start = std::chrono::steady_clock::now();
        measuredSide(file);
        const double elapsed = seconds(start);
        measured += elapsed;
        state.SetIterationTime(elapsed);
    }
    state.counters["page_MB"] = double(page.size()) / (1 << 20);
    state.counters["reference_ms"] = benchmark::Counter(reference * 1000, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = measured / reference;
}

void pageCommand(benchmark::State &state, Command command)
{
    besideTheReference(state, startingPage(command, state.range(0)),
                       [command](const fs::path &file) { runCommand(command, file); });
}

// The glyph of the page's formula sought as the conversion first seeks it.
void seekTheGlyph(const fs::path &database)
{
    sqlite3 *db = nullptr;
    sqlite3_stmt *seek = nullptr;
    const QByteArray body = pictureFormula(0).remove(QChar(0xF6A4)).toUtf8();
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK
        || sqlite3_prepare_v2(db, "SELECT * FROM 檢字表 WHERE 連接符號 = 1 AND 部件序 = ?1", -1, &seek, nullptr) != SQLITE_OK
        || sqlite3_bind_text(seek, 1, body.constData(), int(body.size()), SQLITE_STATIC) != SQLITE_OK
        || sqlite3_step(seek) != SQLITE_ROW)
        std::abort();
    sqlite3_finalize(seek);
    sqlite3_close(db);
}

// The fixture font's U+E000 drawn 16 pixels high, its grey levels written.
void drawThePicture(const fs::path &picture)
{
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0
        || FT_New_Face(library, GLYPHKEEP_FIXTURES_DIR "/glyphpicture/GlyphkeepTest.ttf", 0, &face) != 0
        || FT_Set_Pixel_Sizes(face, 0, 16) != 0 || FT_Load_Char(face, 0xE000, FT_LOAD_RENDER) != 0)
        std::abort();
    const FT_Bitmap &bitmap = face->glyph->bitmap;
    writeFile(picture, QByteArray(reinterpret_cast<const char *>(bitmap.buffer), int(bitmap.pitch * bitmap.rows)));
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}

void leastBeyondTheReference(const fs::path &file, const QByteArray &page)
{
    seekTheGlyph(fs::path(folders().program.path().toStdString()) / "glyphkeep.mdb");
    drawThePicture(folders().page("picture.bmp"));
    const fs::path kept = file.string() + "~";
    const fs::path written = file.string() + ".new";
    fs::remove(kept);
    fs::create_hard_link(file, kept);
    writeFile(written, page);
    fs::rename(written, file);
}

void BM_ToImageFloor(benchmark::State &state)
{
    const QByteArray &page = startingPage(Command::ToImage, state.range(0));
    besideTheReference(state, page, [&page](const fs::path &file) {
        bareReference(file);
        leastBeyondTheReference(file, page);
    });
}
BENCHMARK(BM_ToImageFloor)->Arg(10 << 10)->Arg(1 << 20)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ToImage(benchmark::State &state) { pageCommand(state, Command::ToImage); }
void BM_ToFormula(benchmark::State &state) { pageCommand(state, Command::ToFormula); }
BENCHMARK(BM_ToImage)->Arg(10 << 10)->Arg(1 << 20)->Arg(10 << 20)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ToFormula)->Arg(10 << 10)->Arg(1 << 20)->Arg(10 << 20)->UseManualTime()->Unit(benchmark::kMillisecond);

// Starts a program and waits for it; whether it ended with status 0.
bool runToItsEnd(std::vector<std::string> words, char *const *environment)
{
    std::vector<char *> argv;
    for (std::string &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environment) != 0)
        return false;
    int status = 0;
    return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The environment of the programs: no display, as in a batch run, where
// glyphoffice asks nothing; the fixture font added to the machine's fonts
// behind the faces it stands in for, by a font configuration of its own.
std::vector<std::string> programEnvironment()
{
    const fs::path configuration = folders().page("fonts.conf");
    writeFile(configuration, programFontConfiguration());
    std::vector<std::string> variables;
    for (char **variable = environ; *variable; ++variable) {
        const std::string_view name = std::string_view(*variable).substr(0, std::string_view(*variable).find('='));
        if (name != "DISPLAY" && name != "WAYLAND_DISPLAY" && name != "QT_QPA_PLATFORM" && name != "FONTCONFIG_FILE")
            variables.emplace_back(*variable);
    }
    variables.push_back("FONTCONFIG_FILE=" + configuration.string());
    return variables;
}

// A program started in the environment of the programs; aborts the
// benchmark when it does not end with status 0.
class ProgramRunner {
public:
    ProgramRunner()
        : variables(programEnvironment())
    {
        for (std::string &variable : variables)
            environment.push_back(variable.data());
        environment.push_back(nullptr);
    }
    void operator()(std::vector<std::string> words) const
    {
        if (!runToItsEnd(std::move(words), environment.data()))
            std::abort();
    }
    char *const *variablesOf() const { return environment.data(); }

private:
    std::vector<std::string> variables;
    std::vector<char *> environment;
};

// Python's html.parser reading, parsing and writing the page
// (parse_and_write.py): the reference of the programs.
Side pythonParseAndWrite(const ProgramRunner &run)
{
    return [&run](const fs::path &page) { run({PYTHON3_EXECUTABLE, PARSE_AND_WRITE_SCRIPT, page.string()}); };
}

// The commands as a user runs them, whole programs from start to end, beside
// the Python reference started the same way.
void asPrograms(benchmark::State &state, Command command)
{
    const ProgramRunner run;
    besideTheReference(
        state, startingPage(command, state.range(0)),
        [&run, command](const fs::path &page) {
            run({GLYPHOFFICE_EXECUTABLE, "page", command == Command::ToImage ? "to-image" : "to-formula", page.string()});
        },
        pythonParseAndWrite(run));
    // A run that converted nothing would be timed as fast as it is wrong.
    if (lockedfile::readFile(timedPage()).contains("<img") != (command == Command::ToImage))
        state.SkipWithError("the page was not converted");
}

void BM_ToImageAsPrograms(benchmark::State &state) { asPrograms(state, Command::ToImage); }
void BM_ToFormulaAsPrograms(benchmark::State &state) { asPrograms(state, Command::ToFormula); }
BENCHMARK(BM_ToImageAsPrograms)->Arg(10 << 10)->Arg(1 << 20)->Arg(10 << 20)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ToFormulaAsPrograms)->Arg(10 << 10)->Arg(1 << 20)->Arg(10 << 20)->UseManualTime()->Unit(benchmark::kMillisecond);

// The parser's own share of the programs' reference: gumbo reading, parsing
// and writing the page in a program of nothing else, beside the same Python
// program. Its "ratio" is the lowest that any program parsing the page with
// gumbo, the commands among them, could reach against Python on a page of
// that size.
void BM_BareParseAndWriteAsProgram(benchmark::State &state)
{
    const ProgramRunner run;
    besideTheReference(
        state, startingPage(Command::ToImage, state.range(0)),
        [&run](const fs::path &page) { run({BARE_PARSE_AND_WRITE_EXECUTABLE, page.string()}); },
        pythonParseAndWrite(run));
}
BENCHMARK(BM_BareParseAndWriteAsProgram)->Arg(10 << 10)->Arg(1 << 20)->Arg(10 << 20)->UseManualTime()->Unit(benchmark::kMillisecond);

// --- the commands as programs beside a program of nothing but gumbo ---

const QString standardFormula = u"木"_s + QChar(0xF6A4) + u"木"_s; // the standard character 林
const QString missingFormula = u"月"_s + QChar(0xF6A4) + u"日"_s;  // in no row of the database

// A page of paragraphs of about 1 KB, each with the three formulas.
QByteArray threeFormulaPageOf(qsizetype size)
{
    const QByteArray filler = u"這是一段正文的文字，用來充滿頁面，"_s.toUtf8();
    QByteArray html = "<html><head><meta charset=\"utf-8\"><title>bench</title></head>\r\n<body>\r\n";
    for (int k = 0; html.size() < size; ++k) {
        QByteArray line = "<p><font face=\"" + u"標楷體"_s.toUtf8() + "\">一個字" + standardFormula.toUtf8() + "，一個圖"
                        + pictureFormula(k).toUtf8() + "，一個缺字" + missingFormula.toUtf8() + "</font>，後面";
        while (line.size() + filler.size() < paragraphBytes - 6)
            line += filler;
        html += line + "</p>\r\n";
    }
    return html + "</body>\r\n</html>\r\n";
}

// The text of a page as gumbo alone reads it: its text nodes outside scripts,
// styles and the title, blanks left out; with `pictureFormulas`, the
// formula that a picture's alternative text keeps after "●＝" too.
void appendText(const GumboNode *node, QString &text, bool pictureFormulas)
{
    if (node->type == GUMBO_NODE_TEXT || node->type == GUMBO_NODE_CDATA) {
        text += QString::fromUtf8(node->v.text.text);
        return;
    }
    if (pictureFormulas && node->type == GUMBO_NODE_ELEMENT && node->v.element.tag == GUMBO_TAG_IMG) {
        const GumboAttribute *alt = gumbo_get_attribute(&node->v.element.attributes, "alt");
        const QString formula = alt ? QString::fromUtf8(alt->value) : QString();
        if (formula.startsWith(u"●＝"_s))
            text += formula.mid(2);
        return;
    }
    if (node->type != GUMBO_NODE_ELEMENT && node->type != GUMBO_NODE_DOCUMENT)
        return;
    const GumboVector &children =
        node->type == GUMBO_NODE_ELEMENT ? node->v.element.children : node->v.document.children;
    if (node->type == GUMBO_NODE_ELEMENT
        && (node->v.element.tag == GUMBO_TAG_SCRIPT || node->v.element.tag == GUMBO_TAG_STYLE
            || node->v.element.tag == GUMBO_TAG_TITLE))
        return;
    for (unsigned i = 0; i < children.length; ++i)
        appendText(static_cast<const GumboNode *>(children.data[i]), text, pictureFormulas);
}

QString gumboText(const QByteArray &page, bool pictureFormulas = false)
{
    GumboOutput *output = gumbo_parse_with_options(&kGumboDefaultOptions, page.constData(), size_t(page.size()));
    QString text;
    appendText(output->document, text, pictureFormulas);
    gumbo_destroy_output(&kGumboDefaultOptions, output);
    text.removeIf([](QChar c) { return c.isSpace(); });
    return text;
}

// The reference's text as the command should leave it.
QString expectedText(const QByteArray &referencePage, Command command)
{
    QString text = gumboText(referencePage, command == Command::ToFormula);
    text.replace(standardFormula, u"林"_s);
    if (command == Command::ToImage)
        for (int k = 0; text.contains(pictureFormula(k)); ++k)
            text.replace(pictureFormula(k), QString());
    return text;
}

struct ProgramRun {
    double wall = 0; // seconds
    double cpu = 0;  // user and system seconds
    double peakMB = 0;
};

// Runs a program through measured_run, which gives the program's own figures.
ProgramRun measuredRun(std::vector<std::string> words, char *const *environment)
{
    words.insert(words.begin(), MEASURED_RUN_EXECUTABLE);
    std::vector<char *> argv;
    for (std::string &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    int out[2];
    posix_spawn_file_actions_t actions;
    if (::pipe(out) != 0 || posix_spawn_file_actions_init(&actions) != 0
        || posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO) != 0)
        std::abort();
    pid_t pid = 0;
    const bool started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environment) == 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    char figures[128] = {};
    const ssize_t length = started ? ::read(out[0], figures, sizeof figures - 1) : -1;
    ::close(out[0]);
    int status = 0;
    ProgramRun run;
    long peakKB = 0;
    if (!started || length <= 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0
        || std::sscanf(figures, "%lf %lf %ld", &run.wall, &run.cpu, &peakKB) != 3)
        std::abort();
    run.peakMB = double(peakKB) / 1024;
    return run;
}

// The page a program command starts from: for to-formula, the page the
// to-image program made.
const QByteArray &programStartingPage(Command command, qsizetype size, char *const *environment)
{
    static std::map<std::pair<Command, qsizetype>, QByteArray> pages;
    QByteArray &page = pages[{command, size}];
    if (page.isEmpty()) {
        page = threeFormulaPageOf(size);
        if (command == Command::ToFormula) {
            const fs::path file = folders().page("made.htm");
            writeFile(file, page);
            measuredRun({GLYPHOFFICE_EXECUTABLE, "page", "to-image", file.string()}, environment);
            page = lockedfile::readFile(file);
        }
    }
    return page;
}

void programBesideGumbo(benchmark::State &state, Command command)
{
    const ProgramRunner run;
    const QByteArray &page = programStartingPage(command, state.range(0), run.variablesOf());
    const fs::path file = timedPage();
    const fs::path written = folders().page("reference.htm");
    ProgramRun reference;
    ProgramRun measured;
    for (auto _ : state) {
        writeFile(file, page);
        writeFile(written, page);
        fs::remove_all(folders().windowsDir() / "Temp" / "GlyphkeepTempDir");
        const ProgramRun bare = measuredRun({BARE_PARSE_AND_WRITE_EXECUTABLE, written.string()}, run.variablesOf());
        const ProgramRun command_ = measuredRun(
            {GLYPHOFFICE_EXECUTABLE, "page", command == Command::ToImage ? "to-image" : "to-formula", file.string()},
            run.variablesOf());
        reference.wall += bare.wall;
        reference.cpu += bare.cpu;
        reference.peakMB = std::max(reference.peakMB, bare.peakMB);
        measured.wall += command_.wall;
        measured.cpu += command_.cpu;
        measured.peakMB = std::max(measured.peakMB, command_.peakMB);
        state.SetIterationTime(command_.wall);
    }
    state.counters["page_MB"] = double(page.size()) / (1 << 20);
    state.counters["reference_ms"] = benchmark::Counter(reference.wall * 1000, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = measured.wall / reference.wall;
    state.counters["cpu_ratio"] = measured.cpu / reference.cpu;
    state.counters["reference_MB"] = reference.peakMB;
    state.counters["peak_MB"] = measured.peakMB;
    state.counters["peak_ratio"] = measured.peakMB / reference.peakMB;
    const QString text = gumboText(lockedfile::readFile(file));
    const QString expected = expectedText(lockedfile::readFile(written), command);
    if (text != expected) {
        qsizetype at = 0;
        while (at < text.size() && at < expected.size() && text[at] == expected[at])
            ++at;
        const std::string message = "the page text the command left differs from the reference's: "
                                  + text.mid(at, 20).toStdString() + " for " + expected.mid(at, 20).toStdString();
        state.SkipWithError(message.c_str());
    }
}

void BM_ToImageProgramBesideGumbo(benchmark::State &state) { programBesideGumbo(state, Command::ToImage); }
void BM_ToFormulaProgramBesideGumbo(benchmark::State &state) { programBesideGumbo(state, Command::ToFormula); }
BENCHMARK(BM_ToImageProgramBesideGumbo)->Arg(10 << 10)->Arg(1 << 20)->Arg(10 << 20)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ToFormulaProgramBesideGumbo)->Arg(10 << 10)->Arg(1 << 20)->Arg(10 << 20)->UseManualTime()->Unit(benchmark::kMillisecond);

// The peak memory of this program started again to run one side once: the
// child writes its own high-water mark (the parent's would be counted in
// ru_maxrss, the child being spawned from it) into `report`.
double childPeakMegabytes(std::vector<std::string> arguments)
{
    const fs::path report = folders().page("peak.txt");
    std::vector<std::string> words{"/proc/self/exe", "--child", report.string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    if (!runToItsEnd(std::move(words), environ))
        return -1;
    return lockedfile::readFile(report).trimmed().toDouble() / 1024;
}

// This process's peak resident memory in kB.
QByteArray highWaterMark()
{
    for (const QByteArray &line : lockedfile::readFile("/proc/self/status").split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0);
    return "-1";
}

void peakMemory(benchmark::State &state, Command command)
{
    const QByteArray &page = startingPage(command, state.range(0));
    const fs::path file = folders().page("peak.htm");
    for (auto _ : state) {
        writeFile(file, page);
        state.counters["reference_MB"] = childPeakMegabytes({"reference", file.string()});
        fs::remove_all(folders().windowsDir() / "Temp" / "GlyphkeepTempDir");
        state.counters["peak_MB"] =
            childPeakMegabytes({command == Command::ToImage ? "to-image" : "to-formula", file.string()});
    }
    state.counters["ratio"] = state.counters["peak_MB"] / state.counters["reference_MB"];
}

void BM_PeakMemoryToImage(benchmark::State &state) { peakMemory(state, Command::ToImage); }
void BM_PeakMemoryToFormula(benchmark::State &state) { peakMemory(state, Command::ToFormula); }
BENCHMARK(BM_PeakMemoryToImage)->Arg(10 << 10)->Arg(1 << 20)->Arg(10 << 20)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeakMemoryToFormula)->Arg(10 << 10)->Arg(1 << 20)->Arg(10 << 20)->Iterations(1)->Unit(benchmark::kMillisecond);

// One side once: "REPORT reference|to-image|to-formula FILE"; its peak
// memory goes to REPORT.
int child(int argc, char **argv)
{
    if (argc != 5)
        return 2;
    const std::string side = argv[3];
    const fs::path file = argv[4];
    if (side == "reference")
        bareParseAndWrite(file, file.string() + ".written");
    else
        runCommand(side == "to-image" ? Command::ToImage : Command::ToFormula, file);
    writeFile(argv[2], highWaterMark());
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--child") == 0)
        return child(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
