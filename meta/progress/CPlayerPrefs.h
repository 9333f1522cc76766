#pragma once
// Typed access to the settings store. With the encryption switch on (the normal state) every
// value written through the typed accessors is enciphered per key, so that a player cannot edit
// the saved numbers by hand; Double values are always stored as plain exact text.
//
// A stored value that does not decipher or parse (a damaged or hand-edited save, or a key read
// with the switch in the other position) reads as the caller's default; one line naming the
// key goes to stderr and the stored value stays as it is until it is overwritten.
#include <cstdint>
#include <optional>
#include <string>

class CPlayerPrefs {
public:
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    /// Makes every write so far durable.
    static void Save();

    // A refused write throws engine::StoreError("Could not store preference value") from a bare
    // store; the game's guarded store keeps the value for the run instead.
    static void SetInt(const std::string& key, int val);
    static void SetBool(const std::string& key, bool value);
    static void SetString(const std::string& key, const std::string& val);
    static void SetLong(const std::string& key, int64_t val);
    static void SetFloat(const std::string& key, float val);
    static void SetDouble(const std::string& key, double value);

    static int GetInt(const std::string& key, int defaultValue = 0);
    /// GetInt held to [least, most]: a value that reads fine but lies outside (a hand edit)
    /// answers the nearest end; one line names the key, and the stored value stays as it is.
    static int GetInt(const std::string& key, int defaultValue, int least, int most);
    /// True exactly when the stored integer is 1.
    static bool GetBool(const std::string& key, bool defaultValue = false);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static int64_t GetLong(const std::string& key, int64_t defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0);
    static double GetDouble(const std::string& key, double defaultValue = 0);

    /// The encryption switch; a key must be read with the setting that wrote it.
    static void useRijndael(bool use);
    static bool IsUsingRijndael() { return _useRijndael; }

    /// The shortest decimal text that reads back as exactly `value`.
    static std::string DoubleToString(double value);
    /// Parses DoubleToString's text; throws std::invalid_argument for anything else.
    static double StringToDouble(const std::string& text);

    /// The salt mixed into every per-key password. Read from "prefsSalt" in data/settings.json
    /// on first use unless SetSalt chose one.
    static int GetSalt();
    static void SetSalt(int salt);

    /// The deciphered text of a value stored under `key`, or nullopt (for inspection tools).
    static std::optional<std::string> Decipher(const std::string& key, const std::string& stored);

private:
    static std::optional<std::string> ReadText(const std::string& key, bool& unreadable);
    static std::optional<int> ReadInt(const std::string& key, bool& unreadable);
    static void WriteText(const std::string& key, const std::string& text);
    static void ReportUnreadable(const std::string& key);
    static void ReportOutOfRange(const std::string& key, int value, int least, int most);
    static void Forget(const std::string& key);

    static inline bool _useRijndael = true;
};
