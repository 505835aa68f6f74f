#pragma once
// The host's 2D drawing: its font routines, its filled-rectangle routine, the font state record and the call
// sites of its string printer (1.0 addresses).
#include <cstdint>

#include "kit/code_writer.h"
#include "kit/host_calls.h"

// The host's rectangle record: four floats in the order left, bottom, right, top (top is the smaller y).
struct HostRect {
  float left, bottom, right, top;
};
// The host's colour record.
struct HostRgba {
  uint8_t red, green, blue, alpha;
};
// Both are handed to host routines as they stand.
static_assert(sizeof(HostRect) == 16);
static_assert(sizeof(HostRgba) == 4);

inline constexpr HostFunction<void(float x, float y, const char16_t* text)> kFontDrawText{0x500F50, "FontDrawText", kGiven};
// The printed width of a text: of all of it with `sentence` true, else only of its first word.
inline constexpr HostFunction<float(const char16_t* text, bool sentence)> kFontMeasureText{0x5018A0, "FontMeasureText",
                                                                                          kGiven};
// The host reads the colour through the pointer it is given.
inline constexpr HostFunction<void(const HostRgba* colour)> kFontSetColour{0x501BD0, "FontSetColour", kGiven};
inline constexpr HostFunction<void(uint8_t option)> kFontSetOption{0x501C60, "FontSetOption", kGiven};
inline constexpr HostFunction<void()> kFontClearOption{0x501C80, "FontClearOption", kGiven};
inline constexpr HostFunction<void()> kFontModeCOn{0x501D50, "FontModeCOn", kGiven};
inline constexpr HostFunction<void()> kFontModeCOff{0x501D70, "FontModeCOff", kGiven};
inline constexpr HostFunction<void()> kFontModeBOn{0x501DA0, "FontModeBOn", kGiven};
inline constexpr HostFunction<void()> kFontModeBOff{0x501D90, "FontModeBOff", kGiven};
inline constexpr HostFunction<void()> kFontResetA{0x501CF0, "FontResetA", kGiven};
inline constexpr HostFunction<void()> kFontResetB{0x501CB0, "FontResetB", kGiven};
inline constexpr HostFunction<void(float limit)> kFontSetWidthLimit{0x501CC0, "FontSetWidthLimit", kGiven};
inline constexpr HostFunction<void(float scaleX, float scaleY)> kFontSetScale{0x501B80, "FontSetScale", kDocumented};
// The game's text has no outline: its drop shadow is the text again, this far right and down, in the drop colour
// (0: none). The colour goes by address, as the game reads it.
inline constexpr HostFunction<void(int16_t offset)> kFontSetDropShadow{0x501E70, "FontSetDropShadow", kDocumented};
inline constexpr HostFunction<void(const HostRgba* colour)> kFontSetDropColour{0x501DE0, "FontSetDropColour", kDocumented};
inline constexpr HostFunction<void(int16_t style)> kFontSetStyle{0x501DB0, "FontSetStyle", kDocumented};

inline constexpr HostFunction<void(const HostRect* rect, const HostRgba* colour)> kDrawRect{0x51F970, "DrawRect", kGiven};

// The font state of the next print (0x44 bytes); +0x04 is the horizontal scale that text effects stretch.
inline constexpr HostObject kFontDetails{0x8F317C, "FontDetails", kGiven};
inline constexpr uint32_t kFontDetailsSize = 0x44;
inline constexpr HostField<float> kFontDetailsScaleX{0x04, kGiven};
// What the setters above write, where the game keeps it.
inline constexpr HostField<HostRgba> kFontDetailsColour{0x00, kDocumented};
inline constexpr HostField<float> kFontDetailsScaleY{0x08, kDocumented};
inline constexpr HostField<uint8_t> kFontDetailsJustify{0x18, kDocumented};
inline constexpr HostField<uint8_t> kFontDetailsCentre{0x19, kDocumented};
inline constexpr HostField<uint8_t> kFontDetailsRightJustify{0x1A, kDocumented};
inline constexpr HostField<uint8_t> kFontDetailsBackground{0x1B, kDocumented};
inline constexpr HostField<uint8_t> kFontDetailsProportional{0x1D, kDocumented};
inline constexpr HostField<float> kFontDetailsWrapX{0x28, kDocumented};
inline constexpr HostField<int16_t> kFontDetailsStyle{0x34, kDocumented};
inline constexpr HostField<int16_t> kFontDetailsDropShadow{0x3C, kDocumented};
inline constexpr HostField<HostRgba> kFontDetailsDropColour{0x3E, kDocumented};
static_assert(kFontDetailsDropColour.offset + sizeof(HostRgba) + 2 == kFontDetailsSize, "the drop colour ends the record, padded");

// Every call of the host's string printer, in ascending order.
using DrawTextSite = HostSite<void(float x, float y, const char16_t* text)>;
inline constexpr int kDrawTextCallSiteCount = 236;
inline constexpr HostAddr kDrawTextCallSites[kDrawTextCallSiteCount] = {
    0x420AAD, 0x420BBC, 0x420C29, 0x420CC8, 0x420E3E, 0x426446, 0x4264CD, 0x426584, 0x42665F, 0x4266EB,
    0x432723, 0x47AF76, 0x47B132, 0x47C666, 0x47C74C, 0x47F3E8, 0x47F9F1, 0x47FAE4, 0x47FE87, 0x47FF24,
    0x4808A8, 0x481010, 0x48113C, 0x4813DB, 0x4818BB, 0x4818FD, 0x48193F, 0x481D0A, 0x48206F, 0x4824E1,
    0x482527, 0x4825AD, 0x482620, 0x4826D0, 0x4827AE, 0x483BE0, 0x483C04, 0x483C28, 0x483C4C, 0x483C70,
    0x483C94, 0x483CB8, 0x483CDC, 0x483D00, 0x483D24, 0x483D48, 0x483D6C, 0x483D90, 0x483DB4, 0x483DD8,
    0x483E01, 0x483E25, 0x483E49, 0x483E6D, 0x483E91, 0x483EB5, 0x483ED9, 0x483EFD, 0x483F21, 0x483F45,
    0x483F69, 0x483F8D, 0x483FB1, 0x483FD5, 0x483FF9, 0x484022, 0x484046, 0x48406A, 0x48408E, 0x4840B2,
    0x4840D6, 0x4840FA, 0x48411E, 0x484142, 0x484166, 0x48418A, 0x4841AE, 0x4841D2, 0x4841F6, 0x48421A,
    0x484243, 0x484267, 0x48428B, 0x4842AF, 0x4842D3, 0x4842F7, 0x48431B, 0x48433F, 0x484363, 0x484387,
    0x4843AB, 0x4843CF, 0x4843F3, 0x484417, 0x48447B, 0x48449F, 0x4844C3, 0x4844E7, 0x48450B, 0x48452F,
    0x484553, 0x484577, 0x48459B, 0x4845BF, 0x4845E3, 0x484607, 0x48462B, 0x48464F, 0x484673, 0x484693,
    0x4846BC, 0x4846E0, 0x484704, 0x484728, 0x48474C, 0x484770, 0x484794, 0x4847B8, 0x4847DC, 0x484800,
    0x484824, 0x484848, 0x48486C, 0x484890, 0x4848B4, 0x4848D4, 0x4848FD, 0x484921, 0x484945, 0x484969,
    0x48498D, 0x4849B1, 0x4849D5, 0x4849F9, 0x484A1D, 0x484A41, 0x484A65, 0x484A89, 0x484AAD, 0x484AD1,
    0x484AF5, 0x484B36, 0x484B5A, 0x484B7E, 0x484BA2, 0x484BC6, 0x484BEA, 0x484C0E, 0x484C32, 0x484C56,
    0x484C7A, 0x484C9E, 0x484CC2, 0x484CE6, 0x484D0A, 0x484D2E, 0x484D4E, 0x484F3A, 0x4850E5, 0x4893EF,
    0x48945F, 0x489522, 0x489610, 0x4896EF, 0x48A019, 0x48A0D2, 0x48A241, 0x48A318, 0x48A3DD, 0x48A4EA,
    0x48A5FD, 0x48A741, 0x48A879, 0x48B7C4, 0x48BA25, 0x48DC67, 0x48DD30, 0x494413, 0x4FE6B2, 0x505F82,
    0x506018, 0x506388, 0x5065DA, 0x50669B, 0x50670E, 0x5067C9, 0x50694B, 0x506A0C, 0x506A7F, 0x506B34,
    0x506C37, 0x506CE8, 0x5070FA, 0x50719F, 0x507598, 0x50763D, 0x507754, 0x5077CA, 0x507944, 0x5079EA,
    0x507AC8, 0x507B47, 0x507CF0, 0x507D63, 0x507FF1, 0x508070, 0x508363, 0x508698, 0x508953, 0x508C6E,
    0x508D0E, 0x508F09, 0x508FA7, 0x509544, 0x509717, 0x5098D6, 0x509953, 0x509A65, 0x509AE2, 0x509DDE,
    0x509E51, 0x50A142, 0x50A1DC, 0x51AF43, 0x57E9F5, 0x57EA80, 0x584DF9, 0x584E47, 0x585786, 0x58581F,
    0x5858E5, 0x58597E, 0x585AB7, 0x585B89, 0x592BD8, 0x59601A,
};
inline constexpr DrawTextSite DrawTextCallSite(int index) {
  return {kDrawTextCallSites[index], "DrawTextCallSites", kGiven, kFontDrawText.addr};
}
