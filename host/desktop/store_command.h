#pragma once
// `mandap store ...`: look at and change the persisted keys from the shell,
// on the same file the game uses.

#include <iosfwd>
#include <string>
#include <vector>

namespace desktop {

// $XDG_DATA_HOME/mandap/store.db, else $HOME/.local/share/mandap/store.db
// (a relative XDG_DATA_HOME is ignored, as the XDG rules say); ./store.db
// when neither is set.
std::string defaultStorePath();

// `args` are the words after `store`, with `--store PATH` already taken out:
//   list                       every key in the `dump store` form
//   get KEY                    the value alone ("500", "true", "0.91")
//   set KEY int|bool|float V   writes and flushes (bool: true/false/1/0)
//   clear                      removes every key
// Exit codes: 0 done; 1 the key is missing (get) or the store file cannot be
// opened, with the reason on `err`; 2 bad usage or value, with a message on
// `err`. The store's own log lines (a damaged file moved aside) go to `err`.
int runStoreCommand(const std::vector<std::string>& args, const std::string& storePath,
                    std::ostream& out, std::ostream& err);

}  // namespace desktop
