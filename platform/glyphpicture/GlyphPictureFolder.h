#pragma once

#include <QByteArray>

#include <filesystem>
#include <optional>

// Where the glyph pictures go and what they are called: "~cp" N ".bmp" in
// the Windows folder's Temp\GlyphkeepTempDir. Several conversions may draw
// into the folder at once (two page commands, two offices): each number is
// claimed by creating its file exclusively, so no two pictures ever share one.
namespace glyphPictureFolder {

// The picture folder of a Windows folder, created when missing (its last
// level only); nullopt when it cannot be.
std::optional<std::filesystem::path> GlyphTempFolder(const std::filesystem::path &windowsDir);

// A picture file claimed for one picture: created empty, with the user's
// umask, under a number no other picture has, and open until its picture is
// written. Removed again unless kept, so a picture that could not be drawn
// leaves nothing behind.
class PictureFile {
public:
    // `runSlot`: its place among the run's pictures (removeRunPicturesOnSignal).
    PictureFile(std::filesystem::path path, int fd, int runSlot = -1) : path_(std::move(path)), fd(fd), runSlot(runSlot) {}
    PictureFile(PictureFile &&other) noexcept;
    PictureFile &operator=(PictureFile &&) = delete;
    ~PictureFile();

    const std::filesystem::path &path() const { return path_; }
    // Writes the picture's bytes into the file, once, and closes it; false
    // when they cannot all be written.
    bool write(const QByteArray &bytes);
    // The picture was drawn into the file: it stays.
    void keep() { kept = true; }

private:
    std::filesystem::path path_;
    int fd = -1; // open from the claim until the picture is written
    int runSlot = -1;
    bool kept = false;
};

// The most pictures one run (one load of the FrontPage add-in) makes.
inline constexpr short maxPictureCount = 32767;

// Claims the file of the next picture: `count`, the pictures made so far
// (most often in this run), grows by one, and the file takes the first number
// after `number` whose file does not exist yet (pictures that saved pages
// and documents still point at are never overwritten); `number` becomes its
// number. File numbers go on past 32767. nullopt, both unchanged, when the
// count is at maxPictureCount or the folder takes no new file.
std::optional<PictureFile> nextPictureFile(const std::filesystem::path &folder, short &count, int &number);

// The pictures of a run that no page refers to until the run's page is put
// in place (a page command): from this call on every picture file claimed
// is removed when a signal ends the process (SIGINT, SIGTERM, SIGHUP, with
// the temporary files of lockedfile::removeFilesOnSignal), until
// keepRunPictures. One folder a run. The run's lock file in the folder
// lists them, so that the next run that claims a picture there removes them
// when this one is killed (SIGKILL) before its page is put in place.
void removeRunPicturesOnSignal();
// The page that refers to the run's pictures is about to be put in place: a
// signal no longer removes them, nor does a later run.
void keepRunPictures();
// Removes the run's pictures now (their page could not be saved).
void removeRunPictures();

} // namespace glyphPictureFolder
