#pragma once
// Texts of the user-interface text table and their positional placeholders.
#include <any>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Values.h"

/// A loosely typed value as text: numbers in plain decimal (floats in their
/// shortest round-trip form), bools as "True"/"False", texts as they are.
std::string ZmValueText(const std::any& value);
/// Replaces each "{n}" with the n-th value; placeholders without a value and
/// other braces stay as they are (table texts must not fail a screen).
std::string ZmFormatPositional(std::string_view text, const engine::Values& values);
/// text_CN of the UI_Text row whose textName is name (the last such row), formatted
/// when values are given; none when there is no such row.
std::optional<std::string> ZmUIText(const std::string& name, const engine::Values& values);
/// The same for the row with that id.
std::optional<std::string> ZmUIText(int id, const engine::Values& values);
