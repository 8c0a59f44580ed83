#include "tools/sim/CommitLog.h"

#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "tools/sim/SimError.h"

namespace sb::sim {

namespace {

int g_fd = -1;
// Pages in the log after which SQLite's own hook checkpoints; ours replaces that hook, so it does the same.
int g_autoCheckpoint = 1000;
int g_commits = 0;
int g_killAfter = 0;

std::string Escaped(const std::string& field) {
    std::string out;
    for (char c : field) {
        if (c == '\t') {
            out += "\\t";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\\') {
            out += "\\\\";
        } else {
            out += c;
        }
    }
    return out;
}

// One line in one write(2), so a kill leaves whole lines behind (or none).
void Emit(const std::string& line) {
    const std::string text = line + "\n";
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(g_fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

// Reads one SQL literal at s[i]: a quoted string ('' is a quote) or a bare number. False when none is there.
bool Literal(const std::string& s, size_t& i, std::string& out) {
    while (i < s.size() && s[i] == ' ') ++i;
    if (i >= s.size()) return false;
    out.clear();
    if (s[i] == '\'') {
        for (++i; i < s.size(); ++i) {
            if (s[i] != '\'') {
                out += s[i];
            } else if (i + 1 < s.size() && s[i + 1] == '\'') {
                out += '\'';
                ++i;
            } else {
                ++i;
                return true;
            }
        }
        return false;
    }
    while (i < s.size() && s[i] != ',' && s[i] != ')' && s[i] != ' ') out += s[i++];
    return !out.empty();
}

int OnCommit(void*, sqlite3* db, const char* name, int pages);

// The store's writes are "INSERT INTO ints(key, value) VALUES(?1, ?2) …" (engine/store/SettingsStore);
// the expanded text carries the bound key and value.
int OnStatement(unsigned type, void*, void* p, void* x) {
    if (type != SQLITE_TRACE_STMT) return 0;
    // SQLite sets its checkpoint hook after the open-time extensions run, so ours goes in here, before any
    // commit of this connection.
    sqlite3_wal_hook(sqlite3_db_handle(static_cast<sqlite3_stmt*>(p)), OnCommit, nullptr);
    const char* sql = static_cast<const char*>(x);
    const char* table = nullptr;
    if (std::strncmp(sql, "INSERT INTO ints(", 17) == 0) table = "int";
    if (std::strncmp(sql, "INSERT INTO strings(", 20) == 0) table = "string";
    if (!table) return 0;
    std::string key, value;
    bool read = false;
    if (char* expanded = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(p))) {
        const std::string text = expanded;
        sqlite3_free(expanded);
        size_t i = text.find("VALUES(");
        if (i != std::string::npos) {
            i += 7;
            read = Literal(text, i, key) && i < text.size() && text[i] == ',' && Literal(text, ++i, value);
        }
    }
    // A write that cannot be read back is still announced, so the reader knows its record is incomplete.
    Emit(read ? std::string("write\t") + table + "\t" + Escaped(key) + "\t" + Escaped(value)
              : std::string("write-unreadable\t") + table);
    return 0;
}

int OnCommit(void*, sqlite3* db, const char* name, int pages) {
    Emit("commit");
    if (++g_commits == g_killAfter) raise(SIGKILL);
    if (pages >= g_autoCheckpoint) sqlite3_wal_checkpoint(db, name);
    return SQLITE_OK;
}

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

int OnOpen(sqlite3* db, const char**, const sqlite3_api_routines*) {
    const char* file = sqlite3_db_filename(db, "main");
    if (!file || !EndsWith(file, "/settings.db") || sqlite3_db_readonly(db, "main") != 0) return SQLITE_OK;
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, OnStatement, nullptr);
    Emit(std::string("open\t") + Escaped(file));
    return SQLITE_OK;
}

}  // namespace

void CommitLog::Seen(const SavedKeys& keys) {
    if (g_fd < 0) return;
    for (const auto& [key, value] : keys.ints) Emit("seen\tint\t" + Escaped(key) + "\t" + Escaped(value));
    for (const auto& [key, value] : keys.strings)
        Emit("seen\tstring\t" + Escaped(key) + "\t" + Escaped(value));
    Emit("seen-end");
}

void CommitLog::Start(const std::string& file, int killAfterCommit) {
    g_killAfter = killAfterCommit;
    g_fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (g_fd < 0) throw SimError("cannot write the commit log " + file + ": " + std::strerror(errno));
    for (int i = 0; const char* option = sqlite3_compileoption_get(i); ++i)
        if (std::strncmp(option, "DEFAULT_WAL_AUTOCHECKPOINT=", 27) == 0)
            g_autoCheckpoint = std::atoi(option + 27);
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(OnOpen));
}

}  // namespace sb::sim
