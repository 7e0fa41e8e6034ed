#pragma once

#include "office/Page.h"

#include <QByteArray>
#include <QString>

// The markup the page host writes into a page.
namespace office::page {

// Text as page content: "&", "<" and ">" as references.
QString escapedText(const QString &text);

// A character as a numeric character reference: "&#98;".
QByteArray numericReference(char32_t character);

// Whether bytes starting with `first`, written right after `before`, would be
// read together with them: after a literal "<" a letter, "/", "!" or "?"
// opens a tag; after a character reference that has no ";" yet (a lone "&",
// "&amp", "&#12") a letter, a digit, "#" or ";" lengthens it.
bool joinsBytesBefore(const QByteArray &before, char first);

// An attribute value between double quotes: "&", "<", ">" and '"' as
// references.
QString quotedAttribute(const QString &value);

// The address of a local file: "file:///" and the path, percent-encoded where
// a URL needs it (a blank as %20).
QString fileUrl(const QString &path);

// <img border="0" src="file:///..." align="texttop" width="W" height="H" Alt="...">,
// every value quoted and escaped; W and H the picture's size in the page's
// pixels (96 to the inch): its own pixels at its resolution.
QString imageMarkup(const ImageElement &image);

} // namespace office::page
