/*
 * Splits formatted text contents into tokens in a single pass, and joins tokens back into plain
 * text. Reader keeps i_ at the next unread character; its handlers consume their codes and either
 * change format_ or add to tokens_. A token copies the format in effect, so later codes leave it
 * alone. breakNext_ passes from one handler to the next whether a line may break there, which the
 * layout relies on. Malformed codes raise no error but fall back to the current value, a default
 * or literal text.
 */
#include "host/database/entities/MTextParser.h"

#include "host/geometry/Tol.h"

#include <cwchar>
#include <cwctype>

namespace cad {

namespace {

// The ranges also take in kana, Hangul syllables and full-width forms.
bool isIdeographic(wchar_t c)
{
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0xAC00 && c <= 0xD7AF);
}

// Returns 0 for an unknown code, which percent takes as no match. Capitals work too.
wchar_t percentSymbol(wchar_t code)
{
    switch (std::towlower(static_cast<wint_t>(code))) {
    case L'c': return L'\u2205';
    case L'd': return L'\u00B0';
    case L'p': return L'\u00B1';
    case L'%': return L'%';
    default: return 0;
    }
}

class Reader {
public:
    Reader(const std::wstring& s, double height) : s_(s) { format_.height = height; }

    // Moves the tokens out at the end, so a Reader serves for one run.
    std::vector<MTextToken> run()
    {
        while (i_ < s_.size()) {
            const wchar_t c = s_[i_++];
            switch (c) {
            case L'\\': escape(); break;
            case L'{': saved_.push_back(format_); break;
            case L'}':
                // An unmatched closing brace is ignored. In "a{\H2x;b}c" only b is twice as high,
                // as c gets the saved format back.
                if (!saved_.empty()) {
                    format_ = saved_.back();
                    saved_.pop_back();
                }
                break;
            case L'\n': paragraph(); break;
            // Dropped so that a CR LF pair makes one paragraph break, not two.
            case L'\r': break;
            case L' ': case L'\t': space(L' '); break;
            case L'^': caret(); break;
            case L'%': percent(); break;
            default: character(c); break;
            }
        }
        return std::move(tokens_);
    }

private:
    // In "ab\Lc" the format change starts a second token, but breakNext_ is false after b, so c is
    // marked as glued to "ab".
    void character(wchar_t c)
    {
        const bool ideographic = isIdeographic(c);
        MTextToken* last = tokens_.empty() ? nullptr : &tokens_.back();
        const bool joins = last && last->kind == MTextToken::Kind::word && last->format == format_ &&
                           !breakNext_ && !ideographic;
        if (joins) {
            last->text += c;
        } else {
            MTextToken t;
            t.text = std::wstring(1, c);
            t.breakBefore = breakNext_ || ideographic;
            t.format = format_;
            tokens_.push_back(std::move(t));
        }
        // Allows a break after an ideographic character as well, even when a Latin letter follows.
        breakNext_ = ideographic;
    }

    void space(wchar_t c)
    {
        MTextToken* last = tokens_.empty() ? nullptr : &tokens_.back();
        if (last && last->kind == MTextToken::Kind::space && last->format == format_) {
            last->text += c;
        } else {
            MTextToken t;
            t.kind = MTextToken::Kind::space;
            t.text = std::wstring(1, c);
            t.format = format_;
            tokens_.push_back(std::move(t));
        }
        breakNext_ = true;
    }

    void paragraph()
    {
        MTextToken t;
        t.kind = MTextToken::Kind::paragraph;
        t.format = format_;
        tokens_.push_back(std::move(t));
        breakNext_ = true;
    }

    // "^I" is a tab, "^J" a line feed, "^ " a caret.
    void caret()
    {
        const wchar_t next = i_ < s_.size() ? s_[i_] : 0;
        // Only a recognised character is consumed; in "^x" the x is left for the main loop.
        if (next == L'I' || next == L'J' || next == L' ')
            ++i_;
        if (next == L'I')
            space(L' ');
        else if (next == L'J')
            paragraph();
        else
            character(L'^');
    }

    void percent()
    {
        // i_ is already past the first percent sign. In "%%x" nothing matches, so one sign is
        // written and the rest is read afresh, giving "%%x" unchanged.
        const wchar_t symbol = i_ + 1 < s_.size() && s_[i_] == L'%' ? percentSymbol(s_[i_ + 1]) : 0;
        if (symbol) {
            i_ += 2;
            character(symbol);
        } else {
            character(L'%');
        }
    }

    // The argument of a code, up to its semicolon (consumed).
    std::wstring argument()
    {
        // Without a semicolon the argument is the rest of the contents, and i_ stops at the end.
        const std::size_t end = s_.find(L';', i_);
        const std::wstring arg = s_.substr(i_, end == std::wstring::npos ? std::wstring::npos : end - i_);
        i_ = end == std::wstring::npos ? s_.size() : end + 1;
        return arg;
    }

    static double number(const std::wstring& arg, double fallback)
    {
        wchar_t* end = nullptr;
        const double v = std::wcstod(arg.c_str(), &end);
        // Text after the number is ignored; the fallback is used only if no number could be read.
        return end == arg.c_str() ? fallback : v;
    }

    // A value, relative to the current one when it ends with x.
    static double scaled(const std::wstring& arg, double current)
    {
        const bool relative = !arg.empty() && (arg.back() == L'x' || arg.back() == L'X');
        // With a current value of 2.5, "2x" gives 5 and "2" gives 2. A bare "x" counts as a factor
        // of 1, and zero or negative values keep 2.5.
        const double v = number(relative ? arg.substr(0, arg.size() - 1) : arg, relative ? 1.0 : current);
        return v > 0.0 ? (relative ? current * v : v) : current;
    }

    void escape()
    {
        // A lone backslash at the end of the contents is dropped.
        if (i_ >= s_.size())
            return;
        const wchar_t code = s_[i_++];
        switch (code) {
        case L'P': case L'N': case L'X': paragraph(); break;
        // Goes through character, not space, so the blank becomes part of the word and no line
        // breaks at it.
        case L'~': character(L' '); break;
        case L'\\': case L'{': case L'}': character(code); break;
        case L'L': format_.underline = true; break;
        case L'l': format_.underline = false; break;
        case L'O': format_.overline = true; break;
        case L'o': format_.overline = false; break;
        // Needs a case of its own: the default would swallow the text up to the next semicolon,
        // and this code has no argument.
        case L'K': case L'k': break; // strike-through is not drawn
        case L'f': case L'F': {
            const std::wstring arg = argument();
            // Only the name is kept; "name|b1|i0" gives "name".
            format_.font = arg.substr(0, arg.find(L'|'));
            break;
        }
        case L'H': format_.height = scaled(argument(), format_.height); break;
        case L'W': format_.widthFactor = scaled(argument(), format_.widthFactor); break;
        case L'Q': format_.oblique = number(argument(), 0.0) * kPi / 180.0; break;
        case L'T': format_.tracking = scaled(argument(), format_.tracking); break;
        case L'C': format_.colorIndex = static_cast<int>(number(argument(), -1.0)); break;
        case L'A': format_.verticalAlign = static_cast<int>(number(argument(), 0.0)); break;
        case L'S': stack(argument()); break;
        case L'U': unicode(); break;
        // The argument is read only to be skipped, or it would show up as text.
        default: argument(); break; // \p paragraph settings, \c true colours ...
        }
    }

    // The first unescaped divider splits the parts and later ones are plain text: "1/2/3" gives
    // "1" over "2/3", while "1\/2" stays whole in the upper part.
    void stack(const std::wstring& arg)
    {
        MTextToken t;
        t.kind = MTextToken::Kind::stack;
        t.format = format_;
        t.breakBefore = breakNext_;
        for (std::size_t k = 0; k < arg.size(); ++k) {
            const wchar_t c = arg[k];
            if (c == L'\\' && k + 1 < arg.size()) { // escaped divider
                (t.divider ? t.lower : t.text) += arg[++k];
            } else if (!t.divider && (c == L'^' || c == L'/' || c == L'#')) {
                t.divider = c;
            } else {
                (t.divider ? t.lower : t.text) += c;
            }
        }
        tokens_.push_back(std::move(t));
        // Glues the following word to the stack, so a unit after a fraction stays on its line.
        breakNext_ = false;
    }

    void unicode()
    {
        if (i_ + 5 <= s_.size() && s_[i_] == L'+') {
            const std::wstring hex = s_.substr(i_ + 1, 4);
            wchar_t* end = nullptr;
            const long value = std::wcstol(hex.c_str(), &end, 16);
            // All four characters must be hex digits. Otherwise i_ stays at the plus sign and
            // "\U+12G4" is shown as "U+12G4".
            if (end == hex.c_str() + 4) {
                i_ += 5;
                character(static_cast<wchar_t>(value));
                return;
            }
        }
        character(L'U');
    }

    // Held by reference, so the contents must outlive the Reader.
    const std::wstring& s_;
    std::size_t i_ = 0;
    MTextFormat format_;
    std::vector<MTextFormat> saved_;
    std::vector<MTextToken> tokens_;
    // Starts true, so the first token may begin a line.
    bool breakNext_ = true;
};

} // namespace

// The text height is the starting height, which relative \H codes multiply.
std::vector<MTextToken> MTextParser::parse(const std::wstring& contents, double textHeight)
{
    return Reader(contents, textHeight).run();
}

std::wstring MTextParser::plainText(const std::vector<MTextToken>& tokens)
{
    std::wstring out;
    for (const MTextToken& t : tokens) {
        switch (t.kind) {
        case MTextToken::Kind::word:
        case MTextToken::Kind::space: out += t.text; break;
        case MTextToken::Kind::stack:
            out += t.text;
            // A stack without a divider holds 0 here, and adding that would put a null character
            // into the text.
            if (t.divider)
                out += t.divider;
            out += t.lower;
            break;
        case MTextToken::Kind::paragraph: out += L'\n'; break;
        }
    }
    return out;
}

} // namespace cad
