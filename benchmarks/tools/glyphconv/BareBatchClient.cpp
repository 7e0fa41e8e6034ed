// The reference of the batch benchmark: a bare UNO client that converts a
// folder of Word documents in one office of its own, started once for all,
// and nothing else of the system.
//
//   bare_batch_client convert PROFILE MAPPING SOURCE OUTPUT COUNT
//   bare_batch_client texts PROFILE FOLDER COUNT
//
// convert starts a headless office on the profile folder PROFILE, and for
// each of the COUNT documents doc000.doc... of SOURCE copies it into OUTPUT,
// opens the copy hidden, finds its codes (U+E000 to U+F848) with one regular
// expression, replaces each that the table 檢字表 of the SQLite file MAPPING
// maps (its 舊形 to its 構字式, one prepared statement), saves and closes it.
// It prints the office's resident memory at the end, in MB. texts prints the
// text of each document of FOLDER, a line of "--" after each, for the
// benchmark's comparison.
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/bridge/UnoUrlResolver.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <com/sun/star/text/XTextRange.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <com/sun/star/util/XSearchable.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <osl/file.hxx>

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace css;
using rtl::OUString;

namespace {

OUString fileUrl(const std::filesystem::path &path)
{
    OUString url;
    osl::FileBase::getFileURLFromSystemPath(OUString::fromUtf8(rtl::OString(path.c_str())), url);
    return url;
}

std::string documentName(int i)
{
    char name[32];
    std::snprintf(name, sizeof name, "doc%03d.doc", i);
    return name;
}

// An office of its own, headless, on PROFILE, ended by its process id.
class Office {
public:
    explicit Office(const std::string &profile)
    {
        const std::string pipe = "bare_batch_" + std::to_string(getpid());
        const std::string installation = "-env:UserInstallation=" + std::string(fileUrl(profile).toUtf8().getStr());
        const std::string accept = "--accept=pipe,name=" + pipe + ";urp;";
        pid_ = fork();
        if (pid_ == 0) {
            execl("/usr/lib/libreoffice/program/soffice.bin", "soffice.bin", "--headless", "--invisible", "--norestore",
                  "--nologo", "--nodefault", installation.c_str(), accept.c_str(), static_cast<char *>(nullptr));
            _exit(127);
        }
        setenv("URE_BOOTSTRAP", "vnd.sun.star.pathname:/usr/lib/libreoffice/program/fundamentalrc", 0);
        const auto resolver = bridge::UnoUrlResolver::create(cppu::defaultBootstrap_InitialComponentContext());
        for (int attempt = 0; !context_.is(); ++attempt) {
            try {
                context_.set(resolver->resolve("uno:pipe,name=" + OUString::createFromAscii(pipe.c_str())
                                               + ";urp;StarOffice.ComponentContext"),
                             uno::UNO_QUERY_THROW);
            } catch (const uno::Exception &) {
                if (attempt > 1800)
                    throw;
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        }
        loader_.set(frame::Desktop::create(context_), uno::UNO_QUERY_THROW);
    }
    ~Office()
    {
        loader_.clear();
        context_.clear();
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }

    uno::Reference<frame::XComponentLoader> loader() const { return loader_; }

    double residentMegabytes() const
    {
        std::ifstream statm("/proc/" + std::to_string(pid_) + "/statm");
        double size = 0, resident = 0;
        statm >> size >> resident;
        return resident * double(sysconf(_SC_PAGESIZE)) / (1 << 20);
    }

private:
    pid_t pid_ = -1;
    uno::Reference<uno::XComponentContext> context_;
    uno::Reference<frame::XComponentLoader> loader_;
};

uno::Reference<text::XTextDocument> open(const Office &office, const std::filesystem::path &file)
{
    uno::Sequence<beans::PropertyValue> hidden(1);
    hidden[0].Name = "Hidden";
    hidden[0].Value <<= true;
    return uno::Reference<text::XTextDocument>(office.loader()->loadComponentFromURL(fileUrl(file), "_blank", 0, hidden),
                                               uno::UNO_QUERY_THROW);
}

void close(const uno::Reference<text::XTextDocument> &document)
{
    uno::Reference<util::XCloseable>(document, uno::UNO_QUERY_THROW)->close(true);
}

class Mapping {
public:
    explicit Mapping(const char *file)
    {
        sqlite3_open_v2(file, &db_, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_prepare_v2(db_, "SELECT 構字式 FROM 檢字表 WHERE 舊形 = ?", -1, &statement_, nullptr);
    }
    ~Mapping()
    {
        sqlite3_finalize(statement_);
        sqlite3_close(db_);
    }

    bool find(const OUString &code, OUString &formula)
    {
        sqlite3_reset(statement_);
        sqlite3_bind_text16(statement_, 1, code.getStr(), code.getLength() * 2, SQLITE_TRANSIENT);
        if (sqlite3_step(statement_) != SQLITE_ROW)
            return false;
        formula = OUString(static_cast<const sal_Unicode *>(sqlite3_column_text16(statement_, 0)));
        return true;
    }

private:
    sqlite3 *db_ = nullptr;
    sqlite3_stmt *statement_ = nullptr;
};

int convert(const char *profile, const char *mappingFile, const std::filesystem::path &source,
            const std::filesystem::path &output, int count)
{
    Mapping mapping(mappingFile);
    Office office(profile);
    for (int i = 0; i < count; ++i) {
        const std::filesystem::path copy = output / documentName(i);
        std::filesystem::copy_file(source / documentName(i), copy, std::filesystem::copy_options::overwrite_existing);
        const auto document = open(office, copy);
        const uno::Reference<util::XSearchable> searchable(document, uno::UNO_QUERY_THROW);
        const auto search = searchable->createSearchDescriptor();
        const sal_Unicode anyCode[] = {'[', 0xE000, '-', 0xF848, ']'};
        search->setSearchString(OUString(anyCode, 5));
        uno::Reference<beans::XPropertySet>(search, uno::UNO_QUERY_THROW)->setPropertyValue("SearchRegularExpression", uno::Any(true));
        const auto found = searchable->findAll(search);
        for (sal_Int32 hit = found->getCount() - 1; hit >= 0; --hit) {
            const uno::Reference<text::XTextRange> range(found->getByIndex(hit), uno::UNO_QUERY_THROW);
            OUString formula;
            if (mapping.find(range->getString(), formula))
                range->setString(formula);
        }
        uno::Reference<frame::XStorable>(document, uno::UNO_QUERY_THROW)->store();
        close(document);
    }
    std::printf("%.1f\n", office.residentMegabytes());
    return 0;
}

int texts(const char *profile, const std::filesystem::path &folder, int count)
{
    Office office(profile);
    for (int i = 0; i < count; ++i) {
        const auto document = open(office, folder / documentName(i));
        std::printf("%s\n--\n", document->getText()->getString().toUtf8().getStr());
        close(document);
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    const std::string mode = argc > 1 ? argv[1] : "";
    try {
        if (mode == "convert" && argc == 7)
            return convert(argv[2], argv[3], argv[4], argv[5], std::atoi(argv[6]));
        if (mode == "texts" && argc == 5)
            return texts(argv[2], argv[3], std::atoi(argv[4]));
    } catch (const uno::Exception &error) {
        std::fprintf(stderr, "bare_batch_client: %s\n", error.Message.toUtf8().getStr());
        return 1;
    }
    std::fputs("usage: bare_batch_client convert PROFILE MAPPING SOURCE OUTPUT COUNT\n"
               "       bare_batch_client texts PROFILE FOLDER COUNT\n",
               stderr);
    return 2;
}
