#pragma once
// A look inside a save: every stored key with how it is stored and its deciphered value.
#include <iosfwd>

namespace engine {
class KeyValueStore;
}

/// Writes a JSON object, one member per stored key in key order:
///   "coins": {"stored": "string", "storage": "protected", "type": "int", "value": 10}
/// "stored" is the store's own kind (int, float, string); "storage" and "type" come from the
/// table of persisted keys ("unknown" for keys it does not list). A value that does not decipher
/// or parse shows "value": null with an "error" and the stored text under "raw".
/// Answers 0, or 1 after a line on stderr when the store cannot be read.
int DumpPrefs(engine::KeyValueStore& store, std::ostream& out);
