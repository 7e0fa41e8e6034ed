#pragma once

#include "Picture.h"

// The four pictures that every tree holds for its rows, drawn in code
// (16 x 16 pixels, transparent background). Their ids are their names.
namespace treeArtwork {

// "TreePicture17": a row with its child rows listed.
Picture openNode();
// "TreePicture33": a component that the database does not hold.
Picture missing();
// "TreePicture64": a row that has or can get child rows.
Picture closedNode();
// "TreePicture66": a row without child rows.
Picture leaf();

} // namespace treeArtwork
