/*
 * Keeps a list of strings that tells its owner about changes and can be read or written as lines,
 * comma text, name=value pairs or a file. Methods that change the lines call notify afterwards:
 * single-line edits report their index, while wholesale changes report Reset with -1. Between
 * BeginUpdate and EndUpdate these reports merge into one Reset. Indexes are checked before
 * anything is modified, so an EStringListError leaves the list as it was.
 */
#include "platform/forms/classes.h"

#include <algorithm>
#include <cstring>

#include "platform/system/cp1252.h"
#include "platform/system/paths.h"

// Replaces the first %s only. A %s inside arg is not expanded, and a pattern without one comes
// back unchanged.
std::string Format(const char* pattern, const std::string& arg)
{
    std::string s = pattern;
    const auto p = s.find("%s");
    if (p != std::string::npos)
        s.replace(p, 2, arg);
    return s;
}

// Only the lines are copied. The target keeps its own sorted flag and OnChanged handler, and
// reorders the lines if it is sorted.
TStrings& TStrings::operator=(const TStrings& other)
{
    if (this != &other) {
        lines_ = other.lines_;
        if (sorted_)
            std::stable_sort(lines_.begin(), lines_.end(), [](const std::string& a, const std::string& b) { return CompareText(a, b) < 0; });
        notify(Change::Reset, -1);
    }
    return *this;
}

void TStrings::notify(Change c, int index)
{
    // The index is dropped during an update because later edits could shift it; the single Reset
    // at the end covers them all.
    if (updating_ > 0) {
        pendingReset_ = true;
        return;
    }
    if (OnChanged)
        OnChanged(c, index);
}

void TStrings::EndUpdate()
{
    // With nested updates only the outermost EndUpdate reports, and only if something changed. An
    // EndUpdate without a matching begin is ignored. The flag is cleared before notifying, so
    // changes made by the handler start afresh.
    if (updating_ > 0 && --updating_ == 0 && pendingReset_) {
        pendingReset_ = false;
        notify(Change::Reset, -1);
    }
}

const std::string& TStrings::Strings(int i) const
{
    if (i < 0 || i >= Count())
        throw EStringListError("Index de liste hors limites (" + std::to_string(i) + ")");
    return lines_[static_cast<std::size_t>(i)];
}

void TStrings::setStrings(int i, const std::string& s)
{
    if (i < 0 || i >= Count())
        throw EStringListError("Index de liste hors limites (" + std::to_string(i) + ")");
    lines_[static_cast<std::size_t>(i)] = s;
    notify(Change::Replaced, i);
}

int TStrings::Add(const std::string& s)
{
    int at = Count();
    // upper_bound puts the new string after those that compare equal: adding c to a, c, c gives
    // index 3. The search relies on the lines already being in CompareText order.
    if (sorted_) {
        const auto it = std::upper_bound(lines_.begin(), lines_.end(), s,
                                         [](const std::string& a, const std::string& b) { return CompareText(a, b) < 0; });
        at = static_cast<int>(it - lines_.begin());
    }
    lines_.insert(lines_.begin() + at, s);
    notify(Change::Inserted, at);
    return at;
}

void TStrings::Insert(int i, const std::string& s)
{
    // Unlike the other index checks, i == Count() is allowed and appends.
    if (i < 0 || i > Count())
        throw EStringListError("Index de liste hors limites (" + std::to_string(i) + ")");
    lines_.insert(lines_.begin() + i, s);
    notify(Change::Inserted, i);
}

void TStrings::Delete(int i)
{
    if (i < 0 || i >= Count())
        throw EStringListError("Index de liste hors limites (" + std::to_string(i) + ")");
    lines_.erase(lines_.begin() + i);
    notify(Change::Deleted, i);
}

void TStrings::Clear()
{
    // Clearing an empty list sends no notification.
    if (lines_.empty())
        return;
    lines_.clear();
    notify(Change::Reset, -1);
}

void TStrings::Exchange(int i, int j)
{
    // These two calls are made only for their range check, which throws before the swap.
    Strings(i);
    Strings(j);
    std::swap(lines_[static_cast<std::size_t>(i)], lines_[static_cast<std::size_t>(j)]);
    notify(Change::Reset, -1);
}

void TStrings::Move(int from, int to)
{
    if (from == to)
        return;
    // A copy, because erase would invalidate a reference. The target is the index in the finished
    // list: with a, b, c, d, moving 1 to 3 erases b, leaving a, c, d, then inserts it at 3 for a,
    // c, d, b.
    const std::string s = Strings(from);
    Strings(to);
    lines_.erase(lines_.begin() + from);
    lines_.insert(lines_.begin() + to, s);
    notify(Change::Reset, -1);
}

int TStrings::IndexOf(const std::string& s) const
{
    for (int i = 0; i < Count(); ++i)
        if (SameText(lines_[static_cast<std::size_t>(i)], s))
            return i;
    return -1;
}

void TStrings::AddStrings(const TStrings& other)
{
    // The copy allows a list to be added to itself, as Add would otherwise grow the vector being
    // iterated.
    const std::vector<std::string> copy = other.lines_;
    BeginUpdate();
    for (const std::string& s : copy)
        Add(s);
    EndUpdate();
}

void TStrings::setSorted(bool sorted)
{
    // Switching sorting off leaves the lines in their current order.
    sorted_ = sorted;
    if (sorted)
        Sort();
}

void TStrings::Sort()
{
    std::stable_sort(lines_.begin(), lines_.end(), [](const std::string& a, const std::string& b) { return CompareText(a, b) < 0; });
    notify(Change::Reset, -1);
}

// Every line ends in CR LF, the last included, so a single empty line gives "\r\n" while an empty
// list gives an empty string.
std::string TStrings::Text() const
{
    std::string s;
    for (const std::string& line : lines_) {
        s += line;
        s += "\r\n";
    }
    return s;
}

void TStrings::setText(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // CR, LF and CR LF each end one line: "a\r\n\r\nb" gives a, an empty line and b.
        if (text[i] == '\r' || text[i] == '\n') {
            lines.push_back(text.substr(start, i - start));
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
    }
    // Keeps a last line that has no line break. After a final break nothing is left, so "a\n" is
    // one line, not two.
    if (start < text.size())
        lines.push_back(text.substr(start));
    lines_ = std::move(lines);
    if (sorted_)
        std::stable_sort(lines_.begin(), lines_.end(), [](const std::string& a, const std::string& b) { return CompareText(a, b) < 0; });
    notify(Change::Reset, -1);
}

std::string TStrings::CommaText() const
{
    std::string s;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (i)
            s += ',';
        const std::string& l = lines_[i];
        // An empty string is quoted so that a list holding one empty line differs from an empty
        // list. Space and comma need quotes because setCommaText separates on them.
        const bool quote = l.empty() || l.find_first_of(" ,\"") != std::string::npos;
        if (!quote) {
            s += l;
            continue;
        }
        s += '"';
        // Inner quotes are doubled: say "hi" becomes "say ""hi""".
        for (char c : l) {
            if (c == '"')
                s += '"';
            s += c;
        }
        s += '"';
    }
    return s;
}

// Outside quotes a space separates items just as a comma does: a b,c gives a, b and c. Two commas
// in a row enclose an empty item, so a,,b gives three items.
void TStrings::setCommaText(const std::string& text)
{
    std::vector<std::string> items;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ')
            ++i;
        std::string item;
        if (i < text.size() && text[i] == '"') {
            ++i;
            while (i < text.size()) {
                if (text[i] == '"') {
                    // A doubled quote stands for one quote character; a single one closes the
                    // item.
                    if (i + 1 < text.size() && text[i + 1] == '"') { item += '"'; i += 2; continue; }
                    ++i;
                    break;
                }
                item += text[i++];
            }
            while (i < text.size() && text[i] != ',')
                ++i;
        } else {
            while (i < text.size() && text[i] != ',' && text[i] != ' ')
                item += text[i++];
            while (i < text.size() && text[i] == ' ')
                ++i;
        }
        items.push_back(item);
        if (i < text.size() && text[i] == ',')
            ++i;
    }
    lines_ = std::move(items);
    notify(Change::Reset, -1);
}

std::string TStrings::Names(int i) const
{
    const std::string& l = Strings(i);
    const auto p = l.find('=');
    return p == std::string::npos ? std::string() : l.substr(0, p);
}

// Names end at the first '=', and lines without one are passed over. The first match wins.
int TStrings::IndexOfName(const std::string& name) const
{
    for (int i = 0; i < Count(); ++i) {
        const std::string& l = lines_[static_cast<std::size_t>(i)];
        const auto p = l.find('=');
        if (p != std::string::npos && SameText(l.substr(0, p), name))
            return i;
    }
    return -1;
}

// The value is everything after the first '=', so a=b=c gives b=c for a. A missing name and an
// empty value both return an empty string.
std::string TStrings::Values(const std::string& name) const
{
    const int i = IndexOfName(name);
    if (i < 0)
        return {};
    const std::string& l = lines_[static_cast<std::size_t>(i)];
    return l.substr(l.find('=') + 1);
}

// An empty value removes the line instead of storing "name=".
void TStrings::setValues(const std::string& name, const std::string& value)
{
    const int i = IndexOfName(name);
    if (value.empty()) {
        if (i >= 0)
            Delete(i);
    } else if (i >= 0) {
        setStrings(i, name + "=" + value);
    } else {
        Add(name + "=" + value);
    }
}

void TStrings::LoadFromFile(const std::string& fileName)
{
    std::string bytes;
    if (!ReadWholeFile(fileName, bytes))
        throw EFOpenError(Format("Impossible d'ouvrir le fichier %s", fileName));
    // Strips the UTF-8 byte order mark, which would otherwise become part of the first line.
    if (bytes.size() >= 3 && std::memcmp(bytes.data(), "\xEF\xBB\xBF", 3) == 0)
        bytes.erase(0, 3);
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n' || bytes[i] == '\r') {
            // Splitting works on the raw bytes, and each line is then converted on its own. The
            // current lines are replaced only once the whole file has been read and converted.
            lines.push_back(TextLineToUtf8(std::string_view(bytes).substr(start, i - start)));
            if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < bytes.size())
        lines.push_back(TextLineToUtf8(std::string_view(bytes).substr(start)));
    lines_ = std::move(lines);
    if (sorted_)
        std::stable_sort(lines_.begin(), lines_.end(), [](const std::string& a, const std::string& b) { return CompareText(a, b) < 0; });
    notify(Change::Reset, -1);
}

void TStrings::SaveToFile(const std::string& fileName) const
{
    if (!WriteFileReplacing(fileName, Text()))
        throw EFCreateError(Format("Impossible de créer le fichier %s", fileName));
}
