#pragma once

#include "Picture.h"

// The pictures of the glyph structure window, drawn in code (16 x 16 pixels,
// transparent background); each picture's id is the name of the image it
// stands for ("img聲", "imgQuestion", ...).
namespace rolePictures {

// Entries of the structure tree's picture list.
inline constexpr int listSize = 23;
namespace entry {
inline constexpr int none = 0;
inline constexpr int sound = 7;                    // img聲
inline constexpr int abbreviated = 9;              // img省
inline constexpr int abbreviatedSound = 12;        // img省聲
inline constexpr int alsoSound = 15;               // img亦聲
inline constexpr int abbreviatedAlsoSound = 16;    // img省亦聲
inline constexpr int mirrored = 17;                // img反
inline constexpr int upsideDown = 18;              // img倒
inline constexpr int half = 19;                    // img半
inline constexpr int twice = 20;                   // img二
inline constexpr int threeTimes = 21;              // img三
inline constexpr int fourTimes = 22;               // img四
} // namespace entry

// The picture of list entry 0 to 22: 0 none (an empty picture), 1 to 4 the
// six-writings categories, 5 to 16 the roles of a component, 17 to 19 its
// changed forms, 20 to 22 its repetitions. A null picture outside 0 to 22.
Picture listPicture(int listIndex);

// A component shown by its regular-script form ("imgQuestion").
Picture question();
// The lock button's two pictures: unlocked ("imgPin") and locked ("imgPinPush").
Picture pin();
Picture pinPush();

} // namespace rolePictures
