// Menu templates: a menu tree from text. The text comes from files and is checked whole before any menu is made.
#include "platform/ws/WsMenuRec.h"

#include <memory>

namespace {
constexpr size_t kMaxTextBytes = 64 * 1024;
constexpr size_t kMaxItemTextBytes = 255;
constexpr size_t kMaxItemsPerMenu = 256;
// Also bounds the recursion of buildMenu and of destroying nested nodes.
constexpr int kMaxDepth = 4;
constexpr uint32_t kMaxId = 65535;

// Children are held by pointer so that a node keeps its address while its parent's list grows;
// Parse relies on this for its stack of open pop-ups.
struct Node {
    enum class Kind { Item, Separator, Popup } kind = Kind::Item;
    std::string text;
    uint32_t id = 0;
    uint32_t flags = 0;
    std::vector<std::unique_ptr<Node>> children;   // pop-ups
};

// Reads one text once: the line count and error are not reset. It keeps a reference, so the text
// must outlive it. mCursor to mEnd is the unread rest of the current line, and each field reader
// moves mCursor past what it accepts.
class Parser {
public:
    explicit Parser(const std::string& text) : mText(text) {}

    // Fills root with the top-level entries; false with mError set when the text is refused.
    bool Parse(Node& root) {
        // No line has been read yet, so this message carries no line number.
        if (mText.size() > kMaxTextBytes) return Fail("the text is longer than 64 KiB");
        // The stack of menus being filled: root at the bottom, the innermost open pop-up on top,
        // where new entries go.
        std::vector<Node*> open{&root};
        size_t pos = 0;
        while (pos < mText.size()) {
            ++mLine;
            size_t end = mText.find('\n', pos);
            if (end == std::string::npos) end = mText.size();
            size_t lineEnd = end;
            if (lineEnd > pos && mText[lineEnd - 1] == '\r') --lineEnd;
            mCursor = pos;
            mEnd = lineEnd;
            // When the last line has no LF this lands one past the size, which ends the loop just
            // as well.
            pos = end + 1;
            SkipBlanks();
            if (mCursor == mEnd || mText[mCursor] == '#') continue;
            std::string keyword;
            if (!Word(keyword)) return Fail("a keyword is expected");
            Node* menu = open.back();
            if (keyword == "END") {
                if (open.size() == 1) return Fail("END without POPUP");
                open.pop_back();
                if (!LineEnds()) return false;
                continue;
            }
            auto node = std::make_unique<Node>();
            if (keyword == "SEPARATOR") {
                node->kind = Node::Kind::Separator;
                if (!LineEnds()) return false;
            } else if (keyword == "ITEM") {
                // Fields are read strictly left to right and the first failure stops the chain, so
                // its message is the one reported.
                if (!Quoted(node->text) || !Id(node->id) || !Options(node->flags) || !LineEnds()) return false;
            } else if (keyword == "POPUP") {
                node->kind = Node::Kind::Popup;
                if (!Quoted(node->text) || !LineEnds()) return false;
                // The size counts root, so it is 4 when the fourth nested pop-up arrives, which
                // passes, and 5 at the fifth, which is refused.
                if (int(open.size()) > kMaxDepth) return Fail("pop-ups nested deeper than 4");
            } else {
                return Fail("unknown keyword \"" + keyword + "\"");
            }
            if (menu->children.size() >= kMaxItemsPerMenu) return Fail("more than 256 items in a menu");
            // Taken before the move empties node; the object itself stays in place.
            Node* added = node.get();
            menu->children.push_back(std::move(node));
            if (added->kind == Node::Kind::Popup) open.push_back(added);
        }
        // Reported with the number of the last line read, not that of the unclosed POPUP.
        if (open.size() > 1) return Fail("POPUP without END");
        return true;
    }

    const std::string& Error() const { return mError; }

private:
    bool Fail(const std::string& what) {
        mError = mLine > 0 ? "line " + std::to_string(mLine) + ": " + what : what;
        return false;
    }

    static bool IsBlank(char c) { return c == ' ' || c == '\t'; }

    void SkipBlanks() {
        while (mCursor < mEnd && IsBlank(mText[mCursor])) ++mCursor;
    }

    // A field ends at a blank or at the end of the line.
    bool FieldEnds() const { return mCursor == mEnd || IsBlank(mText[mCursor]); }

    // Sets no message, leaving the wording to the caller. Only capitals count: "Item" stops after
    // the I, and FieldEnds then refuses it.
    bool Word(std::string& out) {
        out.clear();
        while (mCursor < mEnd && mText[mCursor] >= 'A' && mText[mCursor] <= 'Z') out += mText[mCursor++];
        return !out.empty() && FieldEnds();
    }

    bool Quoted(std::string& out) {
        SkipBlanks();
        if (mCursor >= mEnd || mText[mCursor] != '"') return Fail("a quoted text is expected");
        ++mCursor;
        out.clear();
        for (;;) {
            if (mCursor >= mEnd) return Fail("the quoted text does not end");
            // Unsigned, so that Windows-1252 bytes from 0x80 up are not taken for control
            // characters below.
            const unsigned char c = static_cast<unsigned char>(mText[mCursor++]);
            if (c == '"') break;
            if (c == '\\') {
                if (mCursor >= mEnd || (mText[mCursor] != '"' && mText[mCursor] != '\\'))
                    return Fail("only \\\" and \\\\ may follow a backslash");
                out += mText[mCursor++];
            } else if (c < 0x20 && c != '\t') {
                return Fail("a control character in a quoted text");
            } else {
                out += char(c);
            }
            // Counted after escapes are resolved, so \" is one byte. Exactly 255 bytes pass.
            if (out.size() > kMaxItemTextBytes) return Fail("an item text longer than 255 bytes");
        }
        if (!FieldEnds()) return Fail("a blank must follow the quoted text");
        return true;
    }

    bool Id(uint32_t& out) {
        SkipBlanks();
        const size_t start = mCursor;
        uint32_t value = 0;
        while (mCursor < mEnd && mText[mCursor] >= '0' && mText[mCursor] <= '9') {
            value = value * 10 + uint32_t(mText[mCursor++] - '0');
            // Checked at every digit, so value is at most 65535 before each step and cannot
            // overflow however many digits follow.
            if (value > kMaxId) return Fail("an id above 65535");
        }
        // Refuses both a missing number and one with something attached, such as 12x.
        if (mCursor == start || !FieldEnds()) return Fail("a decimal id is expected");
        out = value;
        return true;
    }

    bool Options(uint32_t& flags) {
        for (;;) {
            SkipBlanks();
            if (mCursor == mEnd) return true;
            std::string word;
            if (!Word(word)) return Fail("unexpected text after the id");
            uint32_t bit = 0;
            // GRAYED sets two bits, the same pair WsEnableMenuItem uses for a grey item.
            if (word == "GRAYED")
                bit = WsMenuFlag::Grayed | WsMenuFlag::Disabled;
            else if (word == "CHECKED")
                bit = WsMenuFlag::Checked;
            else
                return Fail("unknown option \"" + word + "\"");
            // The options share no bits, so an overlap can only mean a repeated word.
            if (flags & bit) return Fail("option " + word + " given twice");
            flags |= bit;
        }
    }

    bool LineEnds() {
        SkipBlanks();
        return mCursor == mEnd || Fail("unexpected text at the end of the line");
    }

    const std::string& mText;
    std::string mError;
    int mLine = 0;
    size_t mCursor = 0;
    size_t mEnd = 0;
};

// Makes the menus of a checked tree: one menu per pop-up, items in order.
void buildMenu(const Node& node, WsMenu menu) {
    for (const auto& child : node.children) {
        switch (child->kind) {
        case Node::Kind::Separator: WsAppendMenu(menu, WsMenuFlag::Separator, 0, nullptr); break;
        // c_str() passes the whole text, since Quoted refuses control characters and thus any
        // embedded zero byte.
        case Node::Kind::Item: WsAppendMenu(menu, child->flags, child->id, child->text.c_str()); break;
        case Node::Kind::Popup: {
            const WsMenu popup = WsCreateMenu();
            buildMenu(*child, popup);
            // The append makes the parent item a holder of the new pop-up, which therefore lives
            // as long as the menu it was built into, unless something else holds it too.
            WsAppendMenu(menu, WsMenuFlag::Popup, popup, child->text.c_str());
            break;
        }
        }
    }
}
}  // namespace

WsMenu WsLoadMenuTemplate(const std::string& text, std::string* error) {
    Node root;
    root.kind = Node::Kind::Popup;
    Parser parser(text);
    // Nothing but nodes exists at this point, so a refusal has no menus to undo.
    if (!parser.Parse(root)) {
        if (error) *error = parser.Error();
        return 0;
    }
    if (error) error->clear();
    // A text with only blanks and comment lines is accepted and gives a valid bar without items,
    // not 0.
    const WsMenu bar = WsCreateMenu();
    buildMenu(root, bar);
    return bar;
}
