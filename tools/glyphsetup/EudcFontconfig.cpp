/*
 * Writes or removes the user's fontconfig file for the EUDC font. write reads the font's family,
 * and the Kai companion's family if there is one, through fontconfig. fileText then builds the
 * XML, and QSaveFile replaces the file only on commit, so a failed write leaves the old file as it
 * was.
 */
#include "EudcFontconfig.h"

#include "InstallRows.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <QXmlStreamWriter>

#include <fontconfig/fontconfig.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace eudcFontconfig {
namespace {

struct PatternDeleter {
    void operator()(FcPattern *pattern) const { FcPatternDestroy(pattern); }
};

// Each generic family also gets the main font appended, so text asked for by generic name finds
// the characters too.
const QString genericFamilies[] = {u"sans-serif"_s, u"serif"_s, u"monospace"_s};

// Appends `family` after `face` wherever a program asks for `face`, bound as
// strongly as the face itself.
void writeAppend(QXmlStreamWriter &xml, const QString &face, const QString &family)
{
    // The match applies to every pattern a program asks for whose family list holds `face`
    // anywhere.
    xml.writeStartElement(u"match"_s);
    xml.writeAttribute(u"target"_s, u"pattern"_s);
    xml.writeStartElement(u"test"_s);
    xml.writeAttribute(u"qual"_s, u"any"_s);
    xml.writeAttribute(u"name"_s, u"family"_s);
    xml.writeTextElement(u"string"_s, face);
    xml.writeEndElement();
    xml.writeStartElement(u"edit"_s);
    xml.writeAttribute(u"name"_s, u"family"_s);
    xml.writeAttribute(u"mode"_s, u"append"_s);
    // With "same" binding, the appended family counts as strongly as the requested face, rather
    // than as a weak fallback.
    xml.writeAttribute(u"binding"_s, u"same"_s);
    xml.writeTextElement(u"string"_s, family);
    xml.writeEndElement();
    xml.writeEndElement();
}

} // namespace

std::filesystem::path userFile()
{
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty())
        config = QDir::homePath() + u"/.config"_s;
    // An unset or empty XDG_CONFIG_HOME falls back to ~/.config.
    return std::filesystem::path(config.toStdU16String()) / "fontconfig" / "conf.d" / "61-glyphkeep-eudc.conf";
}

std::optional<QString> fontFamily(const QString &fontFile)
{
    if (!QFileInfo(fontFile).isFile())
        return std::nullopt;
    int faces = 0;
    const QByteArray file = QFile::encodeName(fontFile);
    const std::unique_ptr<FcPattern, PatternDeleter> pattern(
        FcFreeTypeQuery(reinterpret_cast<const FcChar8 *>(file.constData()), 0, nullptr, &faces));
    FcChar8 *family = nullptr;
    // A missing or unreadable pattern, or one without a family, gives nullopt.
    if (!pattern || FcPatternGetString(pattern.get(), FC_FAMILY, 0, &family) != FcResultMatch)
        return std::nullopt;
    return QString::fromUtf8(reinterpret_cast<const char *>(family));
}

QByteArray fileText(const Link &link)
{
    QStringList folders;
    // When both fonts sit in one folder, a single dir element is written.
    for (const QString &font : {link.font, link.kaiFont}) {
        const QString folder = QFileInfo(font).absolutePath();
        if (!folders.contains(folder))
            folders.append(folder);
    }

    QByteArray text;
    QXmlStreamWriter xml(&text);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartDocument();
    xml.writeDTD(u"<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">"_s);
    xml.writeComment(u" Written by glyphsetup: the user's end-user-defined character font. "
                     u"glyphsetup removes this file when the font is unset. "_s);
    xml.writeStartElement(u"fontconfig"_s);
    for (const QString &folder : folders)
        xml.writeTextElement(u"dir"_s, folder);
    writeAppend(xml, installRows::mingFace, link.family);
    writeAppend(xml, installRows::newMingFace, link.family);
    writeAppend(xml, installRows::kaiFace, link.kaiFamily);
    for (const QString &generic : genericFamilies)
        writeAppend(xml, generic, link.family);
    xml.writeEndElement();
    xml.writeEndDocument();
    return text;
}

bool write(const QString &font, const QString &kaiCompanion)
{
    const std::optional<QString> family = fontFamily(font);
    if (!family)
        return false;
    // The Kai faces default to the main font; a readable companion replaces both its file and its
    // family.
    Link link{font, font, *family, *family};
    if (const std::optional<QString> kaiFamily = fontFamily(kaiCompanion)) {
        link.kaiFont = kaiCompanion;
        link.kaiFamily = *kaiFamily;
    }
    const QString file = QString::fromStdU16String(userFile().u16string());
    // Creates the conf.d folder and any parents it lacks; mkpath also succeeds when they already
    // exist.
    if (!QDir().mkpath(QFileInfo(file).absolutePath()))
        return false;
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(fileText(link));
    return out.commit();
}

bool remove()
{
    std::error_code error;
    // A file that does not exist is not an error, so remove also returns true when there was
    // nothing to remove.
    std::filesystem::remove(userFile(), error);
    return !error;
}

} // namespace eudcFontconfig
