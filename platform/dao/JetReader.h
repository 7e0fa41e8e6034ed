#pragma once

#include "JetHeader.h"

#include <filesystem>
#include <functional>
#include <memory>

namespace dao {

class TableSink;

// A Jet 3 or Jet 4 file read whole through libmdb, each table in the order
// of its pages (Jet's order of a table walked without an index). libmdb's
// index seeks do not work and are not used; its index definitions are.
//
// Text comes as Unicode: Jet 4 text (UCS-2, plain or compressed) through
// libmdb's UTF-8; Jet 3 text as the bytes the file holds, which libmdb is set
// to pass through, decoded as code page 950 - the code page the databases
// were written in, whatever the header says - so that the user-defined Big5
// rows land on U+E000 to U+F848. Names of tables, fields and indexes too.
//
// Values: Yes/No as -1 (True) or 0; Byte, Integer and Long as integers;
// Single, Double, Currency and Decimal as reals (through libmdb's text, 16
// significant digits); Date/Time as text "yyyy-mm-dd hh:mm:ss"; Text, Memo
// and GUIDs as text; Binary and OLE objects as bytes. A text of no characters
// comes as Null: libmdb does not tell the two apart.
//
// A relationship's index, for which libmdb gives no key fields, takes them
// from MSysRelationships: on the referencing table it bears the
// relationship's name; the one on the referenced table is matched when the
// table is referenced on one set of fields only, and is left out otherwise.
//
// libmdb crashes or loops on some damaged files: read only in a process that
// can be lost (runInChildProcess). Opening sets libmdb's charset variables in
// the process's environment. Errors raise unreadableJetFile.
class JetReader
{
public:
    JetReader(const std::filesystem::path &file, JetHeader::Version version);
    ~JetReader();
    JetReader(const JetReader &) = delete;
    JetReader &operator=(const JetReader &) = delete;

    // Passes the user tables (not the MSys system tables), in catalog order,
    // to sink. progress is called every few hundred rows and after each table.
    void read(TableSink &sink, const std::function<void()> &progress);

private:
    class Private; // all that sees libmdb, whose types cannot be declared ahead
    std::unique_ptr<Private> d;
};

} // namespace dao
