#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace salvora {

// The settings of one installation: `salvora.ini` in the application folder (lines "Key=Value"),
// overridden by environment variables SALVORA_<KEY> (key upper-cased). Every key is optional and has
// its default in one table.
class Settings {
public:
    Settings() = default;
    explicit Settings(const std::filesystem::path& appFolder);

    std::string value(const std::string& key) const;
    void set(const std::string& key, const std::string& value) { m_values[key] = value; }

    static const std::map<std::string, std::string>& defaults();

private:
    std::map<std::string, std::string> m_values;
};

} // namespace salvora
