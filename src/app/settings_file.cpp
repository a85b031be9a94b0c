#include "app/settings_file.h"

#include <fcntl.h>
#include <toml++/toml.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace app {

namespace fs = std::filesystem;

namespace {

// Far beyond any settings file a person writes; a larger one is not read at all.
constexpr std::uintmax_t max_file_bytes = 1 << 20;

std::string errno_text(int e) {
    return std::strerror(e);
}

// "keys.guard" into the table "keys" and the key "guard"; a plain name has no table.
std::pair<std::string, std::string> split_name(std::string_view name) {
    const auto dot = name.find('.');
    if (dot == std::string_view::npos) return {"", std::string(name)};
    return {std::string(name.substr(0, dot)), std::string(name.substr(dot + 1))};
}

std::optional<SettingValue> value_of(const toml::node& n) {
    if (auto b = n.value_exact<bool>()) return SettingValue{*b};
    if (auto i = n.value_exact<std::int64_t>()) return SettingValue{*i};
    if (auto d = n.value_exact<double>()) return SettingValue{*d};
    if (auto s = n.value_exact<std::string>()) return SettingValue{*s};
    return std::nullopt;
}

void put(toml::table& t, const std::string& key, const SettingValue& v) {
    std::visit([&](const auto& x) { t.insert_or_assign(key, x); }, v);
}

// The whole file, or why it cannot be had.
std::optional<std::string> read_file(const fs::path& p, std::string& why) {
    std::error_code ec;
    if (fs::is_directory(p, ec)) {
        why = "is a folder";
        return std::nullopt;
    }
    const auto size = fs::file_size(p, ec);
    if (ec) {
        why = "cannot be read: " + ec.message();
        return std::nullopt;
    }
    if (size > max_file_bytes) {
        why = "is too large (" + std::to_string(size) + " bytes)";
        return std::nullopt;
    }
    std::ifstream in(p, std::ios::binary);
    if (!in) {
        why = "cannot be read: " + errno_text(errno);
        return std::nullopt;
    }
    std::ostringstream buf;
    buf << in.rdbuf();
    return buf.str();
}

}  // namespace

std::optional<fs::path> settings_dir() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && *xdg == '/') return fs::path(xdg) / "brellon";
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / ".config" / "brellon";
    return std::nullopt;
}

struct SettingsFile::Kept {
    toml::table doc;
};

SettingsFile::SettingsFile(fs::path dir) : dir_(std::move(dir)), kept_(std::make_unique<Kept>()) {}

SettingsFile::~SettingsFile() = default;

std::string SettingsFile::load(Settings& settings) {
    std::error_code ec;
    if (!fs::exists(path(), ec)) return "";
    std::string why;
    std::vector<std::string> faults;
    bool keep_bad = false;
    if (auto text = read_file(path(), why)) {
        try {
            kept_->doc = toml::parse(*text, path().string());
        } catch (const toml::parse_error& e) {
            const auto& at = e.source().begin;
            why = "cannot be parsed (line " + std::to_string(at.line) +
                  "): " + std::string(e.description());
        }
    }
    if (!why.empty()) {
        // Nothing of it can be trusted: the player's file moves aside whole, defaults for all.
        kept_->doc = toml::table{};
        fs::rename(path(), bad_path(), ec);
        return path().string() + " " + why + "; it is kept as " + bad_path().string() +
               " and the defaults are used";
    }
    for (const auto& row : setting_rows()) {
        const auto [table, key] = split_name(row.name);
        const toml::node* n = nullptr;
        if (table.empty()) {
            n = kept_->doc.get(key);
        } else if (const auto* t = kept_->doc.get_as<toml::table>(table)) {
            n = t->get(key);
        }
        if (!n) continue;
        const auto v = value_of(*n);
        const auto refused = v ? settings.set(row.name, *v)
                               : std::optional<std::string>("has a value of no known type");
        if (refused) {
            faults.push_back(std::string(row.name) + " " + *refused);
            keep_bad = true;
        }
    }
    if (!keep_bad) return "";
    // The player's file is kept as it was; the one the game goes on with holds the defaults in
    // place of what it could not take.
    fs::copy_file(path(), bad_path(), fs::copy_options::overwrite_existing, ec);
    std::string msg = path().string() + ": ";
    for (std::size_t i = 0; i < faults.size(); ++i) msg += (i ? "; " : "") + faults[i];
    msg += ". The defaults are used for these; the file is kept as " + bad_path().string();
    const std::string saved = save(settings);
    if (!saved.empty()) msg += " (" + saved + ")";
    return msg;
}

std::string SettingsFile::save(const Settings& settings) {
    toml::table& doc = kept_->doc;
    for (const auto& row : setting_rows()) {
        const auto [table, key] = split_name(row.name);
        // A choice left unset, the empty word, is not written: the file says only what was chosen.
        const auto* word = std::get_if<std::string>(&settings.get(row.name));
        if (row.kind == SettingKind::choice && word && word->empty()) {
            if (table.empty()) {
                doc.erase(key);
            } else if (auto* t = doc.get_as<toml::table>(table)) {
                t->erase(key);
            }
            continue;
        }
        if (table.empty()) {
            put(doc, key, settings.get(row.name));
            continue;
        }
        if (!doc.get_as<toml::table>(table)) doc.insert_or_assign(table, toml::table{});
        put(*doc.get_as<toml::table>(table), key, settings.get(row.name));
    }
    std::ostringstream out;
    out << doc << "\n";
    const std::string text = out.str();

    std::error_code ec;
    fs::create_directories(dir_, ec);
    if (ec) return "cannot make " + dir_.string() + ": " + ec.message();
    // Written beside the file, then put in its place in one step: a crash or a full disk
    // leaves the old file or the new one, never half of one.
    std::string tmp = (dir_ / "settings.toml.XXXXXX").string();
    const int fd = mkstemp(tmp.data());
    if (fd < 0) return "cannot write in " + dir_.string() + ": " + errno_text(errno);
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int e = errno;
            ::close(fd);
            ::unlink(tmp.c_str());
            return "cannot write " + path().string() + ": " + errno_text(e);
        }
        done += static_cast<std::size_t>(n);
    }
    const bool synced = ::fsync(fd) == 0;
    const int sync_errno = errno;
    if (::close(fd) != 0 || !synced) {
        const int e = synced ? errno : sync_errno;
        ::unlink(tmp.c_str());
        return "cannot write " + path().string() + ": " + errno_text(e);
    }
    if (std::rename(tmp.c_str(), path().c_str()) != 0) {
        const int e = errno;
        ::unlink(tmp.c_str());
        return "cannot write " + path().string() + ": " + errno_text(e);
    }
    return "";
}

}  // namespace app
