/*
 * Finds, cuts, compares and appends three-character file name extensions, and builds file types,
 * bounded type lists and media references on plain value storage. Terminated and length-prefixed
 * names share one position rule, ExtensionOffset, reached through FindExtension, so stripping,
 * matching and appending agree on what counts as an extension. A file type's notifying setters
 * store first and call Changed last, while list copies bypass that call. Media references stand
 * apart and share no state with the rest.
 */
#include "framework/base/zFileType.h"

#include <cstring>

namespace {

// Offset of the three extension characters in a name of the given length, or -1.
int32_t ExtensionOffset(const char* chars, size_t length)
{
    // The length test must come first: length is unsigned, so length - 4 would wrap for shorter
    // names. For game.sav, length 8, the dot is at 4 and the result is 5.
    if (chars == nullptr || length < 4 || chars[length - 4] != '.') return -1;
    return static_cast<int32_t>(length - 3);
}

bool EqualsThreeNoCase(const char* extension, const char* chars, size_t length)
{
    // Characters from a length-prefixed name have no terminator, so they are copied into a zeroed
    // buffer before the text comparison.
    char text[4] = {};
    if (length != 3) return false;
    std::memcpy(text, chars, 3);
    return CStrEqualNoCase(extension, text);
}

} // namespace

// ---- extensions in file names ----

const char* FindExtension(const char* name)
{
    if (name == nullptr) return nullptr;
    int32_t at = ExtensionOffset(name, std::strlen(name));
    return at < 0 ? nullptr : name + at;
}

char* FindExtension(char* name)
{
    return const_cast<char*>(FindExtension(static_cast<const char*>(name)));
}

const char* FindExtension(const zString& name)
{
    return FindExtension(name.GetText());
}

const unsigned char* FindExtension(const unsigned char* pascal)
{
    if (pascal == nullptr) return nullptr;
    const char* chars = reinterpret_cast<const char*>(pascal + 1);
    int32_t at = ExtensionOffset(chars, pascal[0]);
    // The result points into the caller's bytes, past the length byte, and is not terminated; read
    // exactly three characters from it.
    return at < 0 ? nullptr : pascal + 1 + at;
}

bool StripExtension(char* name)
{
    char* extension = FindExtension(name);
    if (extension == nullptr) return false;
    // A found extension has its dot just before it, so index -1 stays inside the name.
    extension[-1] = 0;
    return true;
}

bool StripExtension(zString& name)
{
    char* text = name.GetText();
    char* extension = FindExtension(text);
    if (extension == nullptr) return false;
    extension[-1] = 0;
    return true;
}

bool StripExtension(unsigned char* pascal)
{
    const unsigned char* extension = FindExtension(pascal);
    if (extension == nullptr) return false;
    // Cannot wrap, because an extension is found only when the length is at least 4. Only the
    // length byte changes: game.sav goes from 8 to 4 and its characters stay in place.
    pascal[0] = static_cast<unsigned char>(pascal[0] - 4);
    return true;
}

// ---- zFileExtension ----

zFileExtension& zFileExtension::SetChars(const char* chars)
{
    // Clearing first zeroes the unused places and the terminator, so a shorter input such as "sa"
    // is kept as two characters.
    Clear();
    for (int i = 0; chars != nullptr && i < 3 && chars[i] != 0; ++i)
        mChars[i] = chars[i];
    return *this;
}

zFileExtension& zFileExtension::SetText(const char* text)
{
    // Unlike SetChars, a short text is refused whole: "sa" gives an empty extension, while "save"
    // gives "sav".
    if (CStrBoundedLength(text, 3) < 3) return Clear();
    return SetChars(text);
}

zFileExtension& zFileExtension::SetPascal(const unsigned char* pascal)
{
    if (pascal == nullptr || pascal[0] < 3) return Clear();
    Clear();
    std::memcpy(mChars, pascal + 1, 3);
    return *this;
}

zFileExtension& zFileExtension::Assign(const zFileExtension& other)
{
    std::memcpy(mChars, other.mChars, 3);
    mChars[3] = 0;
    return *this;
}

zFileExtension& zFileExtension::SetFromFileText(const char* name)
{
    const char* extension = FindExtension(name);
    if (extension == nullptr) return Clear();
    return SetChars(extension);
}

zFileExtension& zFileExtension::SetFromFilePascal(const unsigned char* pascal)
{
    const unsigned char* extension = FindExtension(pascal);
    if (extension == nullptr) return Clear();
    Clear();
    std::memcpy(mChars, extension, 3);
    return *this;
}

bool zFileExtension::IsEqual(const zFileExtension& other) const
{
    return CStrEqualNoCase(mChars, other.mChars);
}

bool zFileExtension::EqualsText(const char* text) const
{
    return CStrEqualNoCase(mChars, text);
}

bool zFileExtension::EqualsPascal(const unsigned char* pascal) const
{
    if (pascal == nullptr) return false;
    const char* chars = reinterpret_cast<const char*>(pascal + 1);
    size_t length = CStrBoundedLength(chars, pascal[0]); // the characters as a text would read
    // Equal lengths also bound the copy below: mChars holds at most three characters, so text
    // keeps its terminator.
    if (length != std::strlen(mChars)) return false;
    char text[4] = {};
    std::memcpy(text, chars, length);
    return CStrEqualNoCase(mChars, text);
}

bool zFileExtension::MatchesFileText(const char* name) const
{
    const char* extension = FindExtension(name);
    return extension != nullptr && EqualsThreeNoCase(mChars, extension, 3);
}

bool zFileExtension::MatchesFilePascal(const unsigned char* pascal) const
{
    const unsigned char* extension = FindExtension(pascal);
    return extension != nullptr && EqualsThreeNoCase(mChars, reinterpret_cast<const char*>(extension), 3);
}

void zFileExtension::AppendTo(zString& name) const
{
    // Another extension is left alone, not replaced. By the four-from-the-end rule notes.text has
    // none, so appending sav gives notes.text.sav.
    if (FindExtension(name) != nullptr) return;
    if (IsEmpty()) return;
    name.Append(zString(".%s", mChars));
}

// ---- zFileType ----

zFileType::zFileType(const char* extension, const zTypeCode& type, const zCreatorCode& creator)
{
    mType.Assign(type);
    mCreator.Assign(creator);
    mExtension.SetText(extension);
}

void zFileType::SetExtension(const char* extension)
{
    mExtension.Assign(zFileExtension(extension));
    Changed();
}

void zFileType::SetType(const zTypeCode& type)
{
    mType.Assign(type);
    Changed();
}

void zFileType::SetCreator(const zCreatorCode& creator)
{
    mCreator.Assign(creator);
    Changed();
}

void zFileType::Assign(const zFileType& other)
{
    CopyFieldsQuietly(other);
    Changed();
}

void zFileType::Set(const char* typeText, const char* creatorText, const char* extensionText)
{
    SetTypeCode(typeText);
    SetCreatorCode(creatorText);
    mExtension.Assign(zFileExtension(extensionText));
    // The code setters do not notify, so an override of Changed runs once and sees all three new
    // values together.
    Changed();
}

bool zFileType::IsEqual(const zFileType& other) const
{
    return mType == other.mType && mCreator == other.mCreator && mExtension.IsEqual(other.mExtension);
}

void zFileType::CopyFieldsQuietly(const zFileType& other)
{
    mType.Assign(other.mType);
    mCreator.Assign(other.mCreator);
    mExtension.Assign(other.mExtension);
}

// ---- zFileTypeList ----

const zFileType& zFileTypeList::GetAt(int32_t index) const
{
    // Checked against the capacity, not the count: an index past the last entry but below 5
    // returns an unused slot.
    if (index < 0 || index >= kCapacity) return kDefaultFileType;
    return mEntries[index];
}

bool zFileTypeList::AddEntry(const zFileType& type)
{
    // mLast is an index, -1 when empty. The fifth add moves it from 3 to 4; the sixth finds 4 and
    // is refused.
    if (mLast >= kCapacity - 1) return false;
    ++mLast;
    mEntries[mLast].Assign(type);
    return true;
}

bool zFileTypeList::IsEqual(const zFileTypeList& other) const
{
    if (mLast != other.mLast) return false;
    // Order matters, and slots beyond mLast are ignored.
    for (int32_t i = 0; i <= mLast && i < kCapacity; ++i) {
        if (!mEntries[i].IsEqual(other.mEntries[i])) return false;
    }
    return true;
}

void zFileTypeList::CopyFromBlock(const zFileTypeList& other)
{
    if (&other == this) return;
    mLast = other.mLast;
    for (int32_t i = 0; i < kCapacity; ++i)
        mEntries[i].CopyFieldsQuietly(other.mEntries[i]);
}

// ---- zMediaRef ----

bool MediaNameFits(const char* name)
{
    // The scan stops after 16 bytes, so an unterminated buffer is not read further. Fifteen
    // characters fit; sixteen do not.
    return name != nullptr && strnlen(name, zMediaRef::kNameSize) < static_cast<size_t>(zMediaRef::kNameSize);
}

void zMediaRef::SetFromText(const char* name, int16_t id)
{
    if (!MediaNameFits(name)) return;
    // The name may point into mName itself, so overlapping bytes must be allowed for; when it is
    // mName, only the id changes.
    if (name != mName) std::memmove(mName, name, std::strlen(name) + 1);
    mId = id;
}

bool zMediaRef::IsEqual(const zMediaRef& other) const
{
    return std::strcmp(mName, other.mName) == 0 && mId == other.mId;
}
