#include "Codepage950.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace codepage950 {
namespace {

// ICU's "windows-950" table: glibc's CP950 and ICU's IBM "cp950" both
// mis-map the user-defined rows.
constexpr const char *codecName = "windows-950";

} // namespace

QString toUnicode(QByteArrayView bytes)
{
    // ICU holds back a lead byte cut off at the end of the input; a line feed
    // after the input makes it come out as U+FFFD, and is then taken off.
    thread_local QStringDecoder decoder(codecName, QStringConverter::Flag::Stateless);
    QByteArray terminated(bytes.data(), bytes.size());
    terminated.append('\n');
    QString text = decoder.decode(terminated);
    decoder.resetState();
    text.chop(1);
    return text;
}

QByteArray fromUnicode(QStringView text)
{
    thread_local QStringEncoder encoder(codecName, QStringConverter::Flag::Stateless);
    return encoder.encode(text);
}

} // namespace codepage950
