#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Code page 950 (Traditional Chinese Big5 as Windows writes it).
//
// The Big5 user-defined rows hold the system's component and composition
// symbols and map to the private-use area exactly as Windows maps them:
//   FA40-FEFE -> U+E000-U+E310, 8E40-A0FE -> U+E311-U+EEB7,
//   8140-8DFE -> U+EEB8-U+F6B0, C6A1-C8FE -> U+F6B1-U+F848.
namespace codepage950 {

// Bytes that do not form a valid code become U+FFFD, one per bad sequence.
QString toUnicode(QByteArrayView bytes);

// Characters without a code in code page 950 become "?".
QByteArray fromUnicode(QStringView text);

} // namespace codepage950
