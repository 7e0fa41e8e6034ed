#pragma once

#include "Picture.h"

#include <functional>

class QPainter;

// The four pictures that every tree holds for its rows, drawn in code
// (16 x 16 pixels, transparent background), and the drawing step that other
// row pictures share. Their ids are their names.
namespace treeArtwork {

// Width and height of every picture, in pixels.
constexpr int side = 16;

// A picture with this id whose image paint draws on a transparent square of
// side pixels, antialiased.
Picture draw(const QString &id, const std::function<void(QPainter &)> &paint);

// "TreePicture17": a row with its child rows listed.
Picture openNode();
// "TreePicture33": a component that the database does not hold.
Picture missing();
// "TreePicture64": a row that has or can get child rows.
Picture closedNode();
// "TreePicture66": a row without child rows.
Picture leaf();

} // namespace treeArtwork
