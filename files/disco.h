#ifndef SPINTA_FILES_DISCO_H_
#define SPINTA_FILES_DISCO_H_

#include <optional>
#include <string>
#include <string_view>

// Replaces the file nome with testo, all or nothing: the text is written to a
// new temporary file in the target's directory, flushed to disk and renamed
// over the target. A symbolic link is followed, so the file it points to is
// replaced and the link stays. A replaced file's permission bits are kept; a
// new file gets 0666 less the umask. A target that exists but is not a
// regular file (a device, a pipe) is refused. On failure returns false, the
// old file stays as it was and no temporary file is left.
bool salva_file(const std::string& nome, std::string_view testo);

// The whole content of the file nome; empty when it cannot be opened or read
// (no such file, no permission) or is not a regular file (a directory, a
// device, a pipe).
std::optional<std::string> leggi_file(const std::string& nome);

#endif  // SPINTA_FILES_DISCO_H_
