/*
 * Loads CSV text into memory and answers lookups by the first column. createFromText splits the
 * text into lines, parses and trims them, and fills _csvkeys and _csvtable in step. Lookups find
 * rows by exact key or by part of a key, let classValue pick the column for the device and, for
 * numbers, points and sizes, parse that cell as a small CSV line of its own. Malformed lines throw
 * while loading, whereas a missing or unreadable value in a lookup gives nullopt.
 */
#include "game/core/config_csv.h"

#include "game/core/device_profile.h"
#include "game/core/error_trap.h"
#include "game/core/game_log.h"
#include "game/core/utils.h"

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <stdexcept>

namespace {

const char* const kBlanks = " \t\r\n\v\f";

std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(kBlanks);
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(kBlanks) - first + 1);
}

// The whole field has to be a number: " 3.5 " gives 3.5, while "12px" and "1e999" give nothing.
std::optional<double> parseDecimal(const std::string& field) {
    const std::string text = trimmed(field);
    if (text.empty())
        return std::nullopt;
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it, so an old ERANGE would reject a
    // good value.
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || errno == ERANGE)
        return std::nullopt;
    return value;
}

} // namespace

std::shared_ptr<ConfigCSV> ConfigCSV::create(const std::string& path) {
    auto data = Utils::getFileData(path);
    if (!data)
        throw G::GameError("ConfigCSV: cannot read CSV file " + path);
    return createFromText(data->getData(), path);
}

std::shared_ptr<ConfigCSV> ConfigCSV::createFromText(const std::string& text,
                                                     const std::string& name) {
    const std::clock_t started = std::clock();
    auto csv = std::make_shared<ConfigCSV>();
    csv->_csvlines = splitLines(text);
    gameLog("total %d CSV lines in file %s", int(csv->_csvlines.size()), name.c_str());
    // Blank lines are stored too, with an empty key, so an index means the same line in both
    // lists. The text is split before quotes are read, so a quoted field cannot span lines.
    for (size_t i = 0; i < csv->_csvlines.size(); ++i) {
        Row row;
        try {
            row = parseCSVLine(csv->_csvlines[i]);
        } catch (const std::invalid_argument& e) {
            throw G::GameError("ConfigCSV: " + std::string(e.what()) + " in file " + name +
                               " at line " + std::to_string(i + 1) + ": " + csv->_csvlines[i]);
        }
        // Trimming comes after parsing, so blanks inside quotes are removed at the ends as well.
        for (auto& field : row)
            field = trimmed(field);
        csv->_csvkeys.push_back(row.empty() ? std::string() : row.front());
        csv->_csvtable.push_back(std::move(row));
    }
    gameLog("ConfigCSV: CSV parsed in %.2f seconds",
            double(std::clock() - started) / CLOCKS_PER_SEC);
    return csv;
}

// Turns "\r" into "\n" and then merges each pair, so "a\r\nb" gives "a" and "b". A real blank
// line, as in "a\n\nb", merges the same way, and the line numbers in error messages count the
// lines left after this. A final line end leaves an empty last line.
std::vector<std::string> ConfigCSV::splitLines(const std::string& text) {
    std::string lf = text;
    for (char& c : lf)
        if (c == '\r')
            c = '\n';
    std::string joined;
    joined.reserve(lf.size());
    for (size_t i = 0; i < lf.size(); ++i) {
        joined += lf[i];
        if (lf[i] == '\n' && i + 1 < lf.size() && lf[i + 1] == '\n')
            ++i; // the pair counts as one line end
    }
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t nl; (nl = joined.find('\n', start)) != std::string::npos; start = nl + 1)
        lines.push_back(joined.substr(start, nl - start));
    lines.push_back(joined.substr(start));
    return lines;
}

// Splits one line. A quote is special only as the first character of a field, and a doubled quote
// inside stands for one. An empty line gives no fields, and a trailing separator adds none: "a,"
// gives just "a".
std::vector<std::string>
ConfigCSV::parseCSVLine(const std::string& line, const std::string& separator,
                        const std::function<void(const std::vector<std::string>&)>& callback) {
    // An empty separator would match at the same position again and again, and the loop would not
    // end.
    const std::string sep = separator.empty() ? std::string(",") : separator;
    std::vector<std::string> fields;
    size_t pos = 0;
    while (pos < line.size()) {
        if (line[pos] == '"') {
            size_t close = line.find('"', pos + 1);
            if (close == std::string::npos)
                throw std::invalid_argument("quoted field without closing quote");
            std::string value = line.substr(pos + 1, close - pos - 1);
            // For "a""b" the first closing quote is followed by another, so the value grows from a
            // to a"b and the search goes on from the next quote.
            while (close + 1 < line.size() && line[close + 1] == '"') {
                const size_t next = line.find('"', close + 2);
                if (next == std::string::npos)
                    throw std::invalid_argument("quoted field without closing quote");
                value += '"';
                value += line.substr(close + 2, next - close - 2);
                close = next;
            }
            fields.push_back(std::move(value));
            const size_t after = close + 1;
            if (after == line.size())
                break;
            if (line.compare(after, sep.size(), sep) != 0)
                throw std::invalid_argument("quoted field followed by text before the separator");
            pos = after + sep.size();
        } else {
            const size_t next = line.find(sep, pos);
            if (next == std::string::npos) {
                fields.push_back(line.substr(pos));
                break;
            }
            fields.push_back(line.substr(pos, next - pos));
            pos = next + sep.size();
        }
    }
    if (callback)
        callback(fields);
    return fields;
}

// The first row with the key wins. An unknown key gives an empty row, which classValue turns into
// nullopt.
ConfigCSV::Row ConfigCSV::line(const std::string& key) const {
    for (size_t i = firstRow(); i < _csvkeys.size(); ++i)
        if (_csvkeys[i] == key)
            return _csvtable[i];
    return {};
}

// Matches the text anywhere in the key, in file order; an empty text matches each row searched.
std::vector<ConfigCSV::Row> ConfigCSV::linesKeyContains(const std::string& text) const {
    std::vector<Row> rows;
    for (size_t i = firstRow(); i < _csvkeys.size(); ++i)
        if (_csvkeys[i].find(text) != std::string::npos)
            rows.push_back(_csvtable[i]);
    return rows;
}

// Takes the device's column, or the group's first column if that cell is missing or empty. With
// first 1 and a choice of 2, the row "key,10,20" has no column 3 and gives "10". stringCoord's
// groups start at 1 and 4, so a choice above 2 would run into the next group.
std::optional<std::string> ConfigCSV::classValue(const Row& row, size_t first) {
    const size_t chosen = first + size_t(G::deviceChoice3());
    if (chosen < row.size() && !row[chosen].empty())
        return row[chosen];
    if (first < row.size())
        return row[first];
    return std::nullopt;
}

// One field gives a single number, several give a list: "5" is 5 and "1,2" is {1, 2}. Entries that
// are not numbers drop out of a list, so "1,x" is {1}, and empty text gives an empty list, not
// nullopt.
std::optional<ConfigCSV::Number> ConfigCSV::toNumber(const std::optional<std::string>& text) {
    if (!text)
        return std::nullopt;
    std::vector<std::string> fields;
    try {
        fields = parseCSVLine(*text);
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
    if (fields.size() == 1) {
        if (auto value = parseDecimal(fields.front()))
            return Number(*value);
        return std::nullopt;
    }
    std::vector<double> values;
    for (const auto& field : fields)
        if (auto value = parseDecimal(field))
            values.push_back(*value);
    return Number(std::move(values));
}

// Needs exactly two numbers after toNumber has dropped the unreadable ones; a single number is no
// point. The list pointer refers into the local number, so both must stay in scope together.
std::optional<eng::Vec2> ConfigCSV::toPoint(const std::optional<std::string>& text) {
    const auto number = toNumber(text);
    const auto* list = number ? std::get_if<std::vector<double>>(&*number) : nullptr;
    if (!list || list->size() != 2)
        return std::nullopt;
    return eng::Vec2{float((*list)[0]), float((*list)[1])};
}

std::optional<std::string> ConfigCSV::string(const std::string& key) const {
    return classValue(line(key), 1);
}

std::optional<ConfigCSV::Number> ConfigCSV::number(const std::string& key) const {
    return toNumber(string(key));
}

std::optional<eng::Vec2> ConfigCSV::point(const std::string& key) const {
    return toPoint(string(key));
}

std::optional<eng::Size> ConfigCSV::size(const std::string& key) const {
    const auto p = point(key);
    if (!p)
        return std::nullopt;
    return eng::Size{p->x, p->y};
}

// Keeps one entry per matching row, with nullopt where a value is missing, so the results of the
// different KeyContains calls for the same text line up by index.
std::vector<std::optional<std::string>>
ConfigCSV::stringKeyContains(const std::string& text) const {
    std::vector<std::optional<std::string>> out;
    for (const auto& row : linesKeyContains(text))
        out.push_back(classValue(row, 1));
    return out;
}

std::vector<std::optional<ConfigCSV::Number>>
ConfigCSV::numberKeyContains(const std::string& text) const {
    std::vector<std::optional<Number>> out;
    for (const auto& row : linesKeyContains(text))
        out.push_back(toNumber(classValue(row, 1)));
    return out;
}

std::vector<std::optional<eng::Vec2>> ConfigCSV::pointKeyContains(const std::string& text) const {
    std::vector<std::optional<eng::Vec2>> out;
    for (const auto& row : linesKeyContains(text))
        out.push_back(toPoint(classValue(row, 1)));
    return out;
}

std::vector<std::optional<eng::Size>> ConfigCSV::sizeKeyContains(const std::string& text) const {
    std::vector<std::optional<eng::Size>> out;
    for (const auto& p : pointKeyContains(text))
        out.push_back(p ? std::optional<eng::Size>(eng::Size{p->x, p->y}) : std::nullopt);
    return out;
}

// The string comes from the columns starting at 1 and the point from those starting at 4. Each
// falls back on its own, so one can be present without the other.
ConfigCSV::StringCoord ConfigCSV::stringCoord(const std::string& key) const {
    const Row row = line(key);
    return {classValue(row, 1), toPoint(classValue(row, 4))};
}

std::vector<ConfigCSV::StringCoord>
ConfigCSV::stringCoordKeyContains(const std::string& text) const {
    std::vector<StringCoord> out;
    for (const auto& row : linesKeyContains(text))
        out.push_back({classValue(row, 1), toPoint(classValue(row, 4))});
    return out;
}
