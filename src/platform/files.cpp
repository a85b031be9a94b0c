/*
 * Finds the game's data and translation files next to the program, reads a data file into memory
 * under a byte limit, and decodes a PNG from it into the game's image of 0xRRGGBB pixels. load_png
 * chains find_data_file, read_data_file and png_size, checking the header's size before the full
 * decode so an oversized picture is refused before its pixels are allocated. Errors are phrases
 * that follow the file's name ("is a folder, not a file"), with ok left false. Also shows an error
 * to the player through SDL's message box, an X11 box or stderr, and keeps a millisecond clock
 * that starts at its construction.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "app/text.h"
#include "platform/platform.h"
#include "ui/png_header.h"

namespace platform {

namespace fs = std::filesystem;

std::string find_data_file_in(const std::string& program_folder, const std::string& relative) {
    const fs::path base(program_folder);
    // The share folder above the program's folder is tried before the program's own folder, and
    // the first path that exists wins. symlink_status counts even a dangling link as present, so
    // the search stops there and read_data_file then reports it as not found.
    for (const fs::path& folder : {base / ".." / "share" / "brellon", base}) {
        const fs::path p = folder / relative;
        std::error_code ec;
        if (fs::exists(fs::symlink_status(p, ec))) return p.string();
    }
    // Empty when neither folder holds the file; read_data_file takes the empty path as not found.
    return {};
}

std::string find_data_file(const std::string& relative) {
    char* base = SDL_GetBasePath();
    // SDL_GetBasePath gives null when it cannot tell the program's folder; the caller then gets
    // the empty path.
    if (!base) return {};
    const std::string folder = base;
    SDL_free(base);
    return find_data_file_in(folder, relative);
}

std::string find_catalogue_folder_in(const std::string& program_folder) {
    const fs::path base(program_folder);
    // A folder counts only if it holds the catalogue for one of app::languages(); each folder is
    // checked against every language before the next folder is tried.
    for (const fs::path& folder : {base / ".." / "share" / "locale", base / "locale"}) {
        for (const std::string& language : app::languages()) {
            std::error_code ec;
            if (fs::exists(folder / language / "LC_MESSAGES" / "brellon.mo", ec))
                return folder.string();
        }
    }
    return {};
}

std::string find_catalogue_folder() {
    char* base = SDL_GetBasePath();
    if (!base) return {};
    const std::string folder = base;
    SDL_free(base);
    return find_catalogue_folder_in(folder);
}

namespace {

std::string megabytes(std::uintmax_t bytes) {
    // Whole megabytes, rounded down: 8388608 bytes gives "8 MB".
    return std::to_string(bytes / (1024 * 1024)) + " MB";
}

// strerror's text as the tail of our sentence: "permission denied".
std::string reason(int error) {
    std::string text = std::strerror(error);
    // Passed through unsigned char because tolower is undefined for negative char values.
    if (!text.empty())
        text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    return text;
}

}  // namespace

DataBytes read_data_file(const std::string& path, std::uintmax_t max_bytes) {
    DataBytes r;
    std::error_code ec;
    // No status call for the empty path; a failing status call leaves a status whose exists() is
    // false, so it also reads as not found.
    const fs::file_status st = path.empty() ? fs::file_status{} : fs::status(path, ec);
    if (path.empty() || !fs::exists(st)) {
        r.error = "not found beside the program";
        return r;
    }
    if (fs::is_directory(st)) {
        r.error = "is a folder, not a file";
        return r;
    }
    if (!fs::is_regular_file(st)) {
        r.error = "is not a regular file";
        return r;
    }
    // If file_size fails, ec stays set and both the size check and the reserve are skipped; the
    // bounded read below still enforces max_bytes.
    const std::uintmax_t size = fs::file_size(path, ec);
    if (!ec && size > max_bytes) {
        r.error = "is larger than " + megabytes(max_bytes) + ", more than any file of its kind";
        return r;
    }
    // Closes the file on every return below.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!in) {
        r.error = "cannot be read: " + reason(errno);
        return r;
    }
    if (!ec) r.bytes.reserve(static_cast<std::size_t>(size));
    // Read to the end, still bounded: the file may have grown since it was measured.
    std::uint8_t chunk[65536];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, in.get())) > 0) {
        // Checked before inserting, so bytes never exceed max_bytes; a file of exactly max_bytes
        // is accepted.
        if (r.bytes.size() + got > max_bytes) {
            r.error = "is larger than " + megabytes(max_bytes) + ", more than any file of its kind";
            r.bytes.clear();
            return r;
        }
        r.bytes.insert(r.bytes.end(), chunk, chunk + got);
    }
    // fread returns 0 both at the end and on an error; ferror tells them apart.
    if (std::ferror(in.get())) {
        r.error = "cannot be read: " + reason(errno);
        r.bytes.clear();
        return r;
    }
    r.ok = true;
    return r;
}

ui::LoadedImage load_png(const std::string& relative) {
    ui::LoadedImage r;
    // An empty path from find_data_file comes back as "not found beside the program".
    const DataBytes file = read_data_file(find_data_file(relative), max_picture_bytes);
    if (!file.ok) {
        r.error = file.error;
        return r;
    }
    const ui::PngSize size = ui::png_size(file.bytes);
    if (!size.ok) {
        r.error = size.error;
        return r;
    }
    if (size.width > max_picture_side || size.height > max_picture_side) {
        r.error = "is a picture of " + std::to_string(size.width) + " x " +
                  std::to_string(size.height) + " pixels, larger than any of the game's (at most " +
                  std::to_string(max_picture_side) + " x " + std::to_string(max_picture_side) + ")";
        return r;
    }
    // The decoder reads straight from file.bytes, which stays alive until the function returns.
    SDL_RWops* rw = SDL_RWFromConstMem(file.bytes.data(), static_cast<int>(file.bytes.size()));
    SDL_Surface* loaded = rw ? IMG_LoadPNG_RW(rw) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!loaded) {
        r.error = std::string("cannot decode the picture: ") + IMG_GetError();
        return r;
    }
    // RGB888 holds each pixel as a 32-bit word with red, green and blue in the low 24 bits,
    // whatever the PNG's own format; the mask below drops the top byte.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
    SDL_FreeSurface(loaded);
    if (!s) {
        r.error = std::string("cannot convert the picture: ") + SDL_GetError();
        return r;
    }
    r.image = ui::Image(s->w, s->h);
    auto& px = r.image.edit_pixels();
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        // Rows are stepped by pitch, which can be wider than the width times four bytes.
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            px[static_cast<std::size_t>(y) * s->w + x] = row[x] & 0xFFFFFF;
        }
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    r.ok = true;
    return r;
}

void show_error(const std::string& message) {
    const std::string text = message.empty() ? "An error occurred." : message;
    // A nonzero result means SDL could not show a box, for example with no video available.
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Brellon", text.c_str(), nullptr) == 0) {
        return;
    }
    // A game started from a menu has no terminal: the player must see it on the screen.
    const char* driver = SDL_GetCurrentVideoDriver();
    // With no video driver running, a set DISPLAY variable is taken as a sign of X11.
    const bool x11 = driver ? std::string(driver) == "x11" : SDL_getenv("DISPLAY") != nullptr;
    if (x11 && show_x11_message("Brellon", text)) return;
    // Last resort when no box could be shown.
    std::fprintf(stderr, "brellon: %s\n", text.c_str());
}

static std::uint64_t monotonic_ms() {
    using namespace std::chrono;
    return static_cast<std::uint64_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

RealClock::RealClock() : start_(monotonic_ms()) {}

std::int64_t RealClock::now() const {
    // Milliseconds since this clock was made; steady_clock does not go backwards, so the value
    // never decreases.
    return static_cast<std::int64_t>(monotonic_ms() - start_);
}

}  // namespace platform
