// The reference of the conversion item's benchmark: a bare UNO client that
// does the document work of a one-formula conversion and nothing else.
//
//   bare_writer_client PIPE SOURCE DATABASE
//
// It connects to the office on PIPE, takes the open Writer document of the
// file SOURCE, saves it as its ☆ copy in Word's Open XML format, opens the
// copy, finds the formulas (a component, a join symbol, a component) in the
// text read once, looks each up with one prepared SQLite statement in
// DATABASE, replaces it in the copy (glyph and font), writes a regular glyph
// back into the source, protects the copy for comments only and saves both.
// It fails when it replaced nothing, so that a reference that did no work is
// never taken for a fast one.
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/XMultiPropertySet.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/bridge/UnoUrlResolver.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/text/XTextCursor.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <osl/file.hxx>

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace css;
using rtl::OUString;

namespace {

struct Formula {
    sal_Int32 start;
    int kind;
    OUString body;
};

struct Glyph {
    OUString code;
    OUString font;
    bool regular;
};

beans::PropertyValue property(const char *name, const uno::Any &value)
{
    beans::PropertyValue result;
    result.Name = OUString::createFromAscii(name);
    result.Value = value;
    return result;
}

// The join symbols U+F6A4, U+F6A3 and U+F6A5 are kinds 1, 2 and 3.
int joinKind(sal_Unicode c)
{
    return c == 0xF6A4 ? 1 : c == 0xF6A3 ? 2 : c == 0xF6A5 ? 3 : 0;
}

std::vector<Formula> formulasIn(const OUString &text)
{
    std::vector<Formula> found;
    for (sal_Int32 i = 1; i + 1 < text.getLength(); ++i)
        if (const int kind = joinKind(text[i]))
            found.push_back({i - 1, kind, OUString(text[i - 1]) + OUString(text[i + 1])});
    return found;
}

class Lookup {
public:
    explicit Lookup(const char *database)
    {
        sqlite3_open_v2(database, &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_prepare_v2(db,
                           "SELECT 字碼, 名稱, 字體 FROM 檢字表 JOIN 字體 ON 字體.編號 = 檢字表.字體 "
                           "WHERE 連接符號 = ? AND 部件序 = ?",
                           -1, &statement, nullptr);
    }
    ~Lookup()
    {
        sqlite3_finalize(statement);
        sqlite3_close(db);
    }

    bool find(const Formula &formula, Glyph &glyph)
    {
        sqlite3_reset(statement);
        sqlite3_bind_int(statement, 1, formula.kind);
        sqlite3_bind_text16(statement, 2, formula.body.getStr(), formula.body.getLength() * 2, SQLITE_TRANSIENT);
        if (sqlite3_step(statement) != SQLITE_ROW)
            return false;
        glyph.code = OUString(static_cast<const sal_Unicode *>(sqlite3_column_text16(statement, 0)));
        glyph.font = OUString(static_cast<const sal_Unicode *>(sqlite3_column_text16(statement, 1)));
        glyph.regular = sqlite3_column_int(statement, 2) == 0;
        return true;
    }

private:
    sqlite3 *db = nullptr;
    sqlite3_stmt *statement = nullptr;
};

uno::Reference<frame::XModel> openDocument(const uno::Reference<frame::XDesktop2> &desktop, const OUString &url)
{
    const auto components = desktop->getComponents()->createEnumeration();
    while (components->hasMoreElements()) {
        uno::Reference<frame::XModel> model(components->nextElement(), uno::UNO_QUERY);
        if (model.is() && model->getURL() == url)
            return model;
    }
    throw uno::RuntimeException("the document is not open");
}

void replace(const uno::Reference<frame::XModel> &model, const Formula &formula, const Glyph &glyph)
{
    const auto text = uno::Reference<text::XTextDocument>(model, uno::UNO_QUERY_THROW)->getText();
    const auto cursor = text->createTextCursor();
    cursor->gotoStart(false);
    cursor->goRight(sal_Int16(formula.start), false);
    cursor->goRight(3, true);
    cursor->setString(glyph.code);
    cursor->goLeft(sal_Int16(glyph.code.getLength()), true);
    uno::Sequence<OUString> names(3);
    names[0] = "CharFontName";
    names[1] = "CharFontNameAsian";
    names[2] = "CharFontNameComplex";
    uno::Sequence<uno::Any> values(3);
    for (auto &value : values)
        value <<= glyph.font;
    uno::Reference<beans::XMultiPropertySet>(cursor, uno::UNO_QUERY_THROW)->setPropertyValues(names, values);
}

// Comments only, as Word's settings hold it.
void protectForComments(const uno::Reference<frame::XModel> &model)
{
    const uno::Reference<beans::XPropertySet> document(model, uno::UNO_QUERY_THROW);
    uno::Sequence<beans::PropertyValue> bag;
    document->getPropertyValue("InteropGrabBag") >>= bag;
    uno::Sequence<beans::PropertyValue> protection(2);
    protection[0] = property("edit", uno::Any(OUString("comments")));
    protection[1] = property("enforcement", uno::Any(OUString("1")));
    bag.realloc(bag.getLength() + 1);
    bag[bag.getLength() - 1] = property("DocumentProtection", uno::Any(protection));
    document->setPropertyValue("InteropGrabBag", uno::Any(bag));
}

OUString fileUrl(const std::string &path)
{
    OUString url;
    osl::FileBase::getFileURLFromSystemPath(OUString::fromUtf8(rtl::OString(path.c_str())), url);
    return url;
}

int convert(const char *pipe, const std::string &source, const char *database)
{
    setenv("URE_BOOTSTRAP", "vnd.sun.star.pathname:/usr/lib/libreoffice/program/fundamentalrc", 0);
    const auto local = cppu::defaultBootstrap_InitialComponentContext();
    const uno::Reference<uno::XComponentContext> context(
        bridge::UnoUrlResolver::create(local)->resolve("uno:pipe,name=" + OUString::fromUtf8(rtl::OString(pipe))
                                                       + ";urp;StarOffice.ComponentContext"),
        uno::UNO_QUERY_THROW);
    const auto desktop = frame::Desktop::create(context);
    const auto sourceModel = openDocument(desktop, fileUrl(source));

    const std::string copy = source.substr(0, source.rfind('.')) + "☆.docx";
    uno::Sequence<beans::PropertyValue> store(2);
    store[0] = property("Overwrite", uno::Any(true));
    store[1] = property("FilterName", uno::Any(OUString("MS Word 2007 XML")));
    uno::Reference<frame::XStorable>(sourceModel, uno::UNO_QUERY_THROW)->storeToURL(fileUrl(copy), store);
    uno::Sequence<beans::PropertyValue> load(1);
    load[0] = property("Hidden", uno::Any(true));
    const uno::Reference<frame::XModel> copyModel(
        uno::Reference<frame::XComponentLoader>(desktop, uno::UNO_QUERY_THROW)->loadComponentFromURL(fileUrl(copy), "_blank", 0, load),
        uno::UNO_QUERY_THROW);

    const OUString text = uno::Reference<text::XTextDocument>(copyModel, uno::UNO_QUERY_THROW)->getText()->getString();
    Lookup lookup(database);
    const auto formulas = formulasIn(text);
    int replaced = 0;
    // From the last, so that earlier positions hold.
    for (auto formula = formulas.rbegin(); formula != formulas.rend(); ++formula) {
        Glyph glyph;
        if (!lookup.find(*formula, glyph))
            continue;
        replace(copyModel, *formula, glyph);
        ++replaced;
        if (glyph.regular)
            replace(sourceModel, *formula, glyph);
    }
    protectForComments(copyModel);
    uno::Reference<frame::XStorable>(sourceModel, uno::UNO_QUERY_THROW)->store();
    uno::Reference<frame::XStorable>(copyModel, uno::UNO_QUERY_THROW)->store();
    return replaced;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 4) {
        std::fputs("usage: bare_writer_client PIPE SOURCE DATABASE\n", stderr);
        return 2;
    }
    try {
        if (convert(argv[1], argv[2], argv[3]) == 0) {
            std::fputs("bare_writer_client: no formula replaced\n", stderr);
            return 1;
        }
    } catch (const uno::Exception &error) {
        std::fprintf(stderr, "%s\n", error.Message.toUtf8().getStr());
        return 1;
    }
    return 0;
}
