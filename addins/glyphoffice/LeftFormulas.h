#pragma once

// The formulas a run leaves as they stand: every one it could not convert,
// and among them those the missing-character log holds (missing from the
// database, or answered 以上皆非), which the user can look up there.
struct LeftFormulas {
    int count = 0;
    int logged = 0;
};
