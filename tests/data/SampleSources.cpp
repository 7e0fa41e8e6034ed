/*
 * Copies the fixture sources into the object's own folder in the layout the builder reads: Unihan
 * files bzip2-compressed, the other Unicode files and the stroke dictionary copied as they are,
 * and two databases built by running SQL fixtures. The constructor fills m_paths as it writes each
 * file, and folder() gives that root. readFile and writeFile throw std::runtime_error on any open
 * or write failure.
 */
#include "SampleSources.h"

#include "DatabaseWriter.h"

#include <QDir>
#include <QFile>

#include <bzlib.h>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

const QString fixtures = QStringLiteral(GLYPHKEEP_DATA_FIXTURES_DIR);

std::filesystem::path pathOf(const QString &path)
{
    return path.toStdU16String();
}

void buildDatabase(const std::filesystem::path &file, const QString &sqlFixture)
{
    dao::DatabaseWriter writer(file);
    // The whole fixture file runs as one SQL script; Finish follows so the database is complete
    // before the builder opens it.
    writer.Execute(QString::fromUtf8(readFile(pathOf(fixtures + u'/' + sqlFixture))));
    writer.Finish();
}

} // namespace

QByteArray readFile(const std::filesystem::path &file)
{
    QFile input(QString::fromStdU16String(file.u16string()));
    if (!input.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + file.string());
    return input.readAll();
}

void writeFile(const std::filesystem::path &file, const QByteArray &content)
{
    QFile output(QString::fromStdU16String(file.u16string()));
    // A short write counts as a failure, just like a failed open.
    if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate) || output.write(content) != content.size())
        throw std::runtime_error("cannot write " + file.string());
}

QByteArray bzip2(const QByteArray &data)
{
    // Sized by bzip2's bound of 1% plus 600 bytes over the input, e.g. 10000 bytes gives 10700, so
    // compression cannot run out of room.
    QByteArray compressed(data.size() + data.size() / 100 + 600, Qt::Uninitialized);
    unsigned int size = unsigned(compressed.size());
    // size goes in as the buffer's capacity and comes back as the compressed length, which the
    // resize below keeps.
    if (BZ2_bzBuffToBuffCompress(compressed.data(), &size, const_cast<char *>(data.constData()), unsigned(data.size()),
                                 9, 0, 0)
        != BZ_OK)
        throw std::runtime_error("bzip2 compression failed");
    compressed.resize(size);
    return compressed;
}

SampleSources::SampleSources()
{
    const std::filesystem::path root = folder();
    m_paths.unicodeFolder = root / "unicode";
    std::filesystem::create_directory(m_paths.unicodeFolder);
    const QDir unicode(fixtures + u"/unicode"_s);
    for (const QString &name : unicode.entryList(QDir::Files)) {
        const QByteArray text = readFile(pathOf(unicode.filePath(name)));
        // Only Unihan_ files are compressed, each saved under its name with .bz2 appended.
        if (name.startsWith(u"Unihan_"_s))
            writeFile(m_paths.unicodeFolder / (name + u".bz2"_s).toStdU16String(), bzip2(text));
        else
            writeFile(m_paths.unicodeFolder / name.toStdU16String(), text);
    }
    m_paths.strokeFile = root / "stroke.dict.yaml";
    writeFile(m_paths.strokeFile, readFile(pathOf(fixtures + u"/stroke.dict.yaml"_s)));
    m_paths.cangjieFile = root / "cangjie.db";
    buildDatabase(m_paths.cangjieFile, u"cangjie.sql"_s);
    m_paths.mojidataFile = root / "moji.db";
    buildDatabase(m_paths.mojidataFile, u"moji.sql"_s);
}

std::filesystem::path SampleSources::folder() const
{
    return pathOf(m_dir.path());
}
