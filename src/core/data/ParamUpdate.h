#pragma once

#include "data/AppFiles.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace salvora::data {

// One record of Param.ini: column 1 the parameter type, 2-11 the code, 12 the action ("A" add,
// "E" change the description, "D" delete), 13 to the end the description.
struct ParamLine {
    int type = 0;
    std::string code;
    char action = ' ';
    std::string description;
};

// The record of one line, or nothing for a line that is skipped (shorter than 12 characters or with
// another action). Columns count characters: a line is read as UTF-8 when it is valid UTF-8, else as
// Windows-1252. A line to apply whose type is not a digit throws, which stops the update.
std::optional<ParamLine> parseParamLine(std::string_view line, int lineNumber);

// Applies a pending Param.ini of the application folder: copied to bkParam.ini, applied line by line
// with bound values (a quote in a code or description is stored as typed), then deleted. An error
// stops the update with the lines before it applied and Param.ini kept for the next start; it throws
// salvora::Error.
void applyParamUpdate(const AppFiles& files);

} // namespace salvora::data
