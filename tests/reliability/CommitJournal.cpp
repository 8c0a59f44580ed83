/*
 * Turns the simulator's tab-separated log into the settings its store must hold, and compares that
 * with what is really found. Replay queues writes in pending_ and moves them into committed_ at
 * each commit line. After a kill the order is Replay, Compare, Settle: Compare needs the writes
 * still pending, and Settle clears them and makes the found state the base for the next run.
 * Problems are gathered as text, and replay goes on after a bad line.
 */
#include "tests/reliability/CommitJournal.h"

#include <filesystem>
#include <fstream>
#include <set>

namespace sb::reliability {

namespace {

// Splits at tabs and undoes the escapes in one pass: backslash t is a tab, backslash n a newline,
// and any other escaped character stands for itself. A lone backslash at the end is kept. The
// result has at least one field, even for an empty line, so callers may read f[0] unchecked.
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> out(1);
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '\t') {
            out.emplace_back();
        } else if (c == '\\' && i + 1 < line.size()) {
            const char e = line[++i];
            out.back() += e == 't' ? '\t' : e == 'n' ? '\n' : e;
        } else {
            out.back() += c;
        }
    }
    return out;
}

// Lets two spellings of one path compare equal, also when the last parts do not exist yet. If
// resolving fails, the path is compared as written.
std::string Canonical(const std::string& path) {
    std::error_code ec;
    const auto p = std::filesystem::weakly_canonical(path, ec);
    return ec ? path : p.string();
}

// Gives the value as text so that ints and strings share one comparison. A missing key is nullopt,
// which keeps it distinct from a stored 0 or an empty string.
std::optional<std::string> ValueOf(const StoreState& s, bool isString, const std::string& key) {
    if (isString) {
        auto it = s.strings.find(key);
        return it == s.strings.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    auto it = s.ints.find(key);
    return it == s.ints.end() ? std::nullopt : std::optional<std::string>(std::to_string(it->second));
}

// Sets key to a logged value; false when an int value is no int.
bool Put(StoreState& s, bool isString, const std::string& key, const std::string& value) {
    if (isString) {
        s.strings[key] = value;
        return true;
    }
    try {
        size_t used = 0;
        const int v = std::stoi(value, &used);
        // stoi stops at the first character that is no digit: "12ab" would give 12 with used at 2
        // of 4, so a partial read is refused. Text without a number, or a number too large for
        // int, throws and also ends in false; the state is unchanged in each case.
        if (used != value.size()) return false;
        s.ints[key] = v;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// How `found` differs from `want`; `where` names `found`.
void Diff(const StoreState& want, const StoreState& found, const std::string& where,
          CommitJournal::Differences& out) {
    for (bool isString : {false, true}) {
        // The union of both key sets is needed: a key only in want is a loss, one only in found is
        // unexplained.
        std::set<std::string> keys;
        for (const StoreState* s : {&want, &found}) {
            if (isString) {
                for (const auto& kv : s->strings) keys.insert(kv.first);
            } else {
                for (const auto& kv : s->ints) keys.insert(kv.first);
            }
        }
        for (const std::string& key : keys) {
            const auto w = ValueOf(want, isString, key);
            const auto got = ValueOf(found, isString, key);
            if (w == got) continue;
            const std::string name = "\"" + key + "\"";
            // Equal values were skipped above, so when w is empty, got must hold a value and the
            // other branch can dereference it.
            if (w)
                out.lost.push_back(name + " was committed as " + *w + " but " + where + " " +
                                   (got ? *got : std::string("nothing")));
            else
                out.unexplained.push_back(name + " is " + *got + " in " + where +
                                          " though no write of it was committed");
        }
    }
}

}  // namespace

CommitJournal::Differences CommitJournal::Replay(const std::string& path, const std::string& store,
                                                 const OnCommit& onCommit) {
    Differences out;
    std::ifstream in(path);
    std::string line;
    const std::string expected = Canonical(store);
    StoreState seen;
    while (std::getline(in, line)) {
        // A line cut by the kill has no newline: what it announced did not happen as far as we know.
        if (in.eof()) break;
        const std::vector<std::string> f = Fields(line);
        const bool valueLine = f.size() == 4 && (f[1] == "int" || f[1] == "string");
        if (f[0] == "open" && f.size() == 2) {
            ++opens_;
            if (Canonical(f[1]) != expected)
                out.unexplained.push_back("the simulator opened another store: " + f[1]);
            // A new process starts with nothing uncommitted, so writes left without a commit
            // before this line are dropped.
            pending_.clear();
        } else if (f[0] == "seen" && valueLine) {
            if (!Put(seen, f[1] == "string", f[2], f[3]))
                out.unexplained.push_back("unreadable line: " + line);
        } else if (f[0] == "seen-end" && f.size() == 1) {
            // The comparison waits for the end mark, because a listing cut short would make every
            // value not yet listed look lost. It uses committed_ as it stands at this line, before
            // the commits that follow.
            Diff(committed_, seen, "the restarted game started from", out);
            seen = StoreState();
        } else if (f[0] == "write" && valueLine) {
            pending_.push_back(Write{f[1] == "string", f[2], f[3]});
        } else if (f[0] == "commit" && f.size() == 1) {
            // Writes of a value equal to the stored one change no page and commit nothing of their own; the
            // commit after them takes them along unchanged.
            for (const Write& w : pending_) {
                // The copy is taken for each write, so onCommit sees one change at a time: for
                // pending A=1 and B=2, the second call already has A=1 in its before state.
                const StoreState before = committed_;
                if (!Put(committed_, w.isString, w.key, w.value))
                    out.unexplained.push_back("an int write of \"" + w.key + "\" with the value \"" +
                                              w.value + "\"");
                else if (onCommit)
                    onCommit(before, committed_, w);
            }
            pending_.clear();
        } else {
            out.unexplained.push_back("unreadable commit-log line: " + line);
        }
    }
    return out;
}

// Tries the committed state alone, then with every pending write applied. With Coin 5 committed
// and Coin 7 and Level 2 pending, finding 7 and 2 passes, but 7 without the level is reported. If
// neither fits, the differences returned are those against the committed state.
CommitJournal::Differences CommitJournal::Compare(const StoreState& found) const {
    Differences out;
    Diff(committed_, found, "the store after the kill holds", out);
    if (out.lost.empty() && out.unexplained.empty()) return out;
    StoreState all = committed_;
    for (const Write& w : pending_) Put(all, w.isString, w.key, w.value);
    Differences withPending;
    Diff(all, found, "the store after the kill holds", withPending);
    return withPending.lost.empty() && withPending.unexplained.empty() ? withPending : out;
}

// The callback runs only when the found state equals committed plus all pending writes. The found
// state is adopted even when it matches nothing, so a difference already reported does not come up
// again at the next kill.
void CommitJournal::Settle(const StoreState& found, const OnCommit& onCommit) {
    StoreState all = committed_;
    for (const Write& w : pending_) Put(all, w.isString, w.key, w.value);
    if (found == all && onCommit)
        for (const Write& w : pending_) {
            const StoreState before = committed_;
            Put(committed_, w.isString, w.key, w.value);
            onCommit(before, committed_, w);
        }
    committed_ = found;
    pending_.clear();
}

}  // namespace sb::reliability
