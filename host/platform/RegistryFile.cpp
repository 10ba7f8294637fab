/*
 * Turns a tree of registry nodes into an XML document and back. Writing builds the whole document
 * in memory and hands it to AtomicFile in one piece; reading parses the whole file first and then
 * walks its elements. Both walks recurse once for each key level. Reading is strict: one bad value
 * or unknown element fails the whole file, and the caller decides what becomes of it.
 */
#include "host/platform/RegistryFile.h"

#include "host/platform/AtomicFile.h"
#include "host/platform/CodePage.h"
#include "host/platform/InputFile.h"
#include "host/platform/InputLimit.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstring>
#include <sstream>
#include <system_error>

namespace cad {

namespace fs = std::filesystem;

namespace {

constexpr const char* kRootElement = "registry";
// As deep as keys may nest in the original registry. Reading (and freeing)
// a tree recurses once a level, so a deeper store would end the process
// instead of being set aside as damaged.
constexpr int kMaxKeyDepth = 512;

// Two lower-case digits a byte, high half first: 0x1f gives "1f".
std::string toHex(const std::vector<uint8_t>& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (const uint8_t b : bytes) {
        hex += digits[b >> 4];
        hex += digits[b & 15];
    }
    return hex;
}

// The reverse of toHex, taking capitals too. An odd length or another character fails, and bytes
// may then hold the part already converted; empty text succeeds with no bytes.
bool fromHex(std::string_view hex, std::vector<uint8_t>& bytes)
{
    auto nibble = [](char c) {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    if (hex.size() % 2)
        return false;
    bytes.clear();
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int hi = nibble(hex[i]), lo = nibble(hex[i + 1]);
        if (hi < 0 || lo < 0)
            return false;
        // "a3" gives 10 * 16 + 3 = 163.
        bytes.push_back(static_cast<uint8_t>(hi * 16 + lo));
    }
    return true;
}

// A string value is kept as readable text when that text gives back exactly
// its bytes: one terminating zero and printable characters.
std::optional<std::wstring> readableText(const RegistryValue& value)
{
    if (value.type != RegistryType::string && value.type != RegistryType::expandString)
        return std::nullopt;
    std::wstring text = value.text();
    // Control characters such as tabs and line feeds send the value to the hexadecimal form.
    const bool printable = std::all_of(text.begin(), text.end(), [](wchar_t c) { return c >= 0x20; });
    // Converts the text back and compares the bytes, so text that would lose something on the way,
    // such as data after the terminating zero, is kept as hexadecimal.
    if (!printable || RegistryValue::fromString(text, value.type).data != value.data)
        return std::nullopt;
    return text;
}

void writeNode(pugi::xml_node element, const RegistryNode& node)
{
    for (const auto& [name, value] : node.values()) {
        pugi::xml_node v = element.append_child("value");
        v.append_attribute("name") = toUtf8(name).c_str();
        // The type is written as its number, so values of types without a readable form keep
        // theirs as well.
        v.append_attribute("type") = static_cast<unsigned>(value.type);
        if (const auto text = readableText(value))
            v.append_attribute("text") = toUtf8(*text).c_str();
        else
            v.append_attribute("data") = toHex(value.data).c_str();
    }
    for (const auto& child : node.children()) {
        pugi::xml_node k = element.append_child("key");
        k.append_attribute("name") = toUtf8(child->name()).c_str();
        writeNode(k, *child);
    }
}

bool readValue(pugi::xml_node element, RegistryNode& node, std::string& error)
{
    RegistryValue value;
    // A missing type attribute reads as 0.
    value.type = static_cast<RegistryType>(element.attribute("type").as_uint());
    if (const pugi::xml_attribute text = element.attribute("text")) {
        // Only the bytes are taken from fromString; the type stays the one read above, so an
        // expandString remains one.
        value.data = RegistryValue::fromString(fromUtf8(text.value())).data;
    } else if (!fromHex(element.attribute("data").value(), value.data)) {
        // Reached for bad hexadecimal only: with neither text nor data, the attribute reads as
        // empty and gives a value without bytes.
        error = "bad value data at offset " + std::to_string(element.offset_debug());
        return false;
    }
    node.setValue(fromUtf8(element.attribute("name").value()), std::move(value));
    return true;
}

bool readNode(pugi::xml_node element, RegistryNode& node, int depth, std::string& error)
{
    // The root element is depth 0, so keys nested 512 deep are read and one at 513 is refused
    // before its children are visited.
    if (depth > kMaxKeyDepth) {
        error = "keys nested deeper than " + std::to_string(kMaxKeyDepth) + " levels at offset " +
                std::to_string(element.offset_debug());
        return false;
    }
    for (pugi::xml_node child : element.children()) {
        if (std::strcmp(child.name(), "value") == 0) {
            if (!readValue(child, node, error))
                return false;
        } else if (std::strcmp(child.name(), "key") == 0) {
            if (!readNode(child, node.addChild(fromUtf8(child.attribute("name").value())), depth + 1, error))
                return false;
        } else {
            // Stray text between elements ends here too, as a node with an empty name; the parser
            // drops text that is only whitespace, such as the indentation.
            error = "unexpected element <" + std::string(child.name()) + ">";
            return false;
        }
    }
    return true;
}

} // namespace

bool readRegistryFile(const fs::path& file, RegistryNode& root, std::string& error)
{
    InputFile input(file, InputFile::Refusal::silent);
    std::string bytes;
    // The limit bounds how much is taken into memory before parsing.
    if (!input.readAll(bytes, inputLimit::settings)) {
        error = toUtf8(input.errorMessage().empty() ? L"it cannot be read" : input.errorMessage());
        return false;
    }
    pugi::xml_document doc;
    // No whitespace or line-end conversion: texts come back as they were.
    const pugi::xml_parse_result parsed = doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_escapes);
    if (!parsed) {
        error = std::string(parsed.description()) + " at offset " + std::to_string(parsed.offset);
        return false;
    }
    const pugi::xml_node element = doc.child(kRootElement);
    if (!element) {
        error = "no <registry> element";
        return false;
    }
    // Root is left alone until the document has parsed. If readNode then fails, root holds the
    // keys read so far, and the caller has to discard them, as Registry::load does.
    root = RegistryNode();
    return readNode(element, root, 0, error);
}

bool writeRegistryFile(const fs::path& file, const RegistryNode& root, std::string& error)
{
    pugi::xml_document doc;
    writeNode(doc.append_child(kRootElement), root);
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);

    std::error_code ec;
    // The result is not looked at, because a folder that could not be made shows as a failure of
    // the write below, which gives the reason.
    fs::create_directories(file.parent_path(), ec);
    AtomicFile store(file);
    if (store.write(out.view()))
        return true;
    error = toUtf8(store.errorMessage());
    return false;
}

} // namespace cad
