// String lists: the lines of list boxes, radio groups and text files.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/forms/graphics.h"
#include "platform/system/text.h"

// Lines of UTF-8 text. Files are written UTF-8 with CR LF; reading accepts LF or CR LF and takes
// each line as UTF-8 when it is valid, else as Windows-1252.
class TStrings {
public:
    TStrings() = default;
    TStrings(const TStrings& other) : lines_(other.lines_), sorted_(other.sorted_) {}
    TStrings& operator=(const TStrings& other);   // copies the lines (Assign)
    virtual ~TStrings() = default;

    int Count() const { return static_cast<int>(lines_.size()); }
    const std::string& Strings(int i) const;       // throws EStringListError out of range
    void setStrings(int i, const std::string& s);
    const std::string& operator[](int i) const { return Strings(i); }

    int Add(const std::string& s);                 // returns the index (sorted place when Sorted)
    void Insert(int i, const std::string& s);
    void Delete(int i);
    void Clear();
    void Exchange(int i, int j);
    void Move(int from, int to);
    int IndexOf(const std::string& s) const;       // case-insensitive, -1 when absent
    void Assign(const TStrings& other) { *this = other; }
    void AddStrings(const TStrings& other);

    bool Sorted() const { return sorted_; }
    void setSorted(bool sorted);
    void Sort();

    // Lines joined by CR LF (with a final CR LF); setText splits on LF, CR LF or CR.
    std::string Text() const;
    void setText(const std::string& text);
    std::string CommaText() const;
    void setCommaText(const std::string& text);

    // "name=value" lines.
    std::string Names(int i) const;
    std::string Values(const std::string& name) const;
    void setValues(const std::string& name, const std::string& value);
    int IndexOfName(const std::string& name) const;

    // Throws EFOpenError ("Impossible d'ouvrir le fichier <name>") / EFCreateError.
    void LoadFromFile(const std::string& fileName);
    void SaveToFile(const std::string& fileName) const;   // written beside and renamed over

    const std::vector<std::string>& Lines() const { return lines_; }

    void BeginUpdate() { ++updating_; }
    void EndUpdate();

    // Change notification for the control that shows the lines.
    enum class Change { Reset, Inserted, Deleted, Replaced };
    std::function<void(Change, int index)> OnChanged;

protected:
    void notify(Change c, int index);
    std::vector<std::string> lines_;
    bool sorted_ = false;
    int updating_ = 0;
    bool pendingReset_ = false;
};

class TStringList : public TStrings {
public:
    TStringList() = default;
};

std::string Format(const char* pattern, const std::string& arg);   // replaces the first %s
