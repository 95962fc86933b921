#pragma once
// A small comma-separated configuration file answering lookups by key. One row can carry a
// value per device class (3.5-inch phone, 4-inch phone, tablet) and a second, point-valued
// triple after it; a quoted value may hold several numbers ("100,200").
#include "engine/math.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

class ConfigCSV {
public:
    using Row = std::vector<std::string>;
    // One number, or a list when the value holds several.
    using Number = std::variant<double, std::vector<double>>;

    // Reads and parses the file at once. Throws G::GameError, naming the file and the line,
    // when the file cannot be read or a line is malformed.
    static std::shared_ptr<ConfigCSV> create(const std::string& path);
    // The same for text already in memory; `name` is used in log and error lines.
    static std::shared_ptr<ConfigCSV> createFromText(const std::string& text,
                                                     const std::string& name);

    bool ignoreHeader = true;
    std::vector<std::string> _csvlines;
    std::vector<Row> _csvtable;
    std::vector<std::string> _csvkeys;

    // The first row after the header with exactly this key; an empty row when none.
    Row line(const std::string& key) const;
    // Every row after the header whose key contains text, in file order.
    std::vector<Row> linesKeyContains(const std::string& text) const;

    std::optional<std::string> string(const std::string& key) const;
    std::optional<Number> number(const std::string& key) const;
    std::optional<eng::Vec2> point(const std::string& key) const;
    std::optional<eng::Size> size(const std::string& key) const;

    std::vector<std::optional<std::string>> stringKeyContains(const std::string& text) const;
    std::vector<std::optional<Number>> numberKeyContains(const std::string& text) const;
    std::vector<std::optional<eng::Vec2>> pointKeyContains(const std::string& text) const;
    std::vector<std::optional<eng::Size>> sizeKeyContains(const std::string& text) const;

    using StringCoord = std::pair<std::optional<std::string>, std::optional<eng::Vec2>>;
    StringCoord stringCoord(const std::string& key) const;
    std::vector<StringCoord> stringCoordKeyContains(const std::string& text) const;

    // CR and CR-LF become LF, then each pair of consecutive line feeds counts as one.
    static std::vector<std::string> splitLines(const std::string& text);
    // Splits one line into fields (not trimmed). Throws std::invalid_argument on a quoted
    // field without its closing quote or followed by anything but the separator.
    static std::vector<std::string>
    parseCSVLine(const std::string& line, const std::string& separator = ",",
                 const std::function<void(const std::vector<std::string>&)>& callback = {});

private:
    size_t firstRow() const { return ignoreHeader ? 1 : 0; }
    static std::optional<std::string> classValue(const Row& row, size_t first);
    static std::optional<Number> toNumber(const std::optional<std::string>& text);
    static std::optional<eng::Vec2> toPoint(const std::optional<std::string>& text);
};
