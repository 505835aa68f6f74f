#include <string_view>
#include <vector>

#include "pictures/canvas.h"
#include "pictures/pixel_picture.h"
#include "pictures/win98_pictures.h"

namespace {

constexpr ArtColour kBlackInk[] = {{'K', kBlack}};

// The Start logo: a waving flag of four panes in a heavy black outline, dashes trailing to its left.
constexpr ArtColour kStartLogoColours[] = {
    {'K', {0, 0, 0}}, {'N', {0, 255, 0}}, {'R', {255, 0, 0}}, {'Y', {255, 255, 0}}, {'B', {0, 0, 255}},
};
constexpr std::string_view kStartLogo[] = {
    "..........KKKK..",
    ".......KKKKKKKKK",
    "...KKKKKKKKKNNKK",
    ".RRR.KKRRRKKNNKK",
    "KKK..KKRRRKKNNKK",
    "..RRRKKRRRKKKKKK",
    "KKKK.KKKKKKKKKKK",
    ".....KKKKKKKYYKK",
    ".BBB.KKBBBKKYYKK",
    "KKK..KKBBBKKYYKK",
    "..BBBKKBBBKKKKKK",
    ".....KKKKKKKKKKK",
    ".....KKKKK....KK",
    ".....KK.........",
};
// The word Start in bold, strokes two pixels wide.
constexpr std::string_view kStartLabel[] = {
    ".KKKK...KK...............KK.",
    "KK..KK..KK...............KK.",
    "KKK....KKKK..KKKK..KK.K.KKKK",
    ".KKKK...KK......KK.KKKK..KK.",
    "...KKK..KK...KKKKK.KK....KK.",
    "....KK..KK..KK..KK.KK....KK.",
    "KK..KK..KK..KK..KK.KK....KK.",
    ".KKKK...KKK..KKKKK.KK....KKK",
};
// Quick launch: a desk pad with blue corners, a small square on it and a pencil slanting in from the top right.
constexpr ArtColour kDeskPadColours[] = {
    {'A', {206, 49, 0}}, {'B', {255, 156, 206}}, {'C', {255, 82, 82}}, {'D', {99, 206, 255}}, {'E', {0, 156, 206}},
    {'F', {0, 99, 156}}, {'H', {173, 173, 148}}, {'I', {156, 0, 0}}, {'K', {0, 0, 0}}, {'J', {49, 99, 156}},
    {'L', {255, 255, 206}}, {'M', {148, 148, 148}}, {'N', {255, 255, 156}}, {'O', {255, 206, 0}},
    {'P', {156, 99, 0}}, {'Q', {206, 206, 156}}, {'R', {206, 156, 0}}, {'W', {255, 255, 255}},
    {'S', {156, 156, 99}},
};
constexpr std::string_view kDeskPadIcon[] = {
    ".............ABC",
    "DEEFHHHHHHFEEDIK",
    "EJJLLMMMMLLJNOPK",
    "EJQQQQQQQQQNRPK.",
    "FEQWWWWWWLORPFK.",
    "HLQLLLLLLORPJHK.",
    "HMQMMMMMRRPLMHK.",
    "HLQMKKKKRPLLQHK.",
    "HLQMKWWSWKLLQHK.",
    "HLQMKWKWWKLLQHK.",
    "HFQMKWWWWKLLLHK.",
    "FEQMWWWWWKLLEFK.",
    "EJQKKKKKKKLLJJK.",
    "EJJLLMMMMLLJJEK.",
    "DEEFFHHHHFFEEDK.",
    ".KKKKKKKKKKKKKK.",
};
// Quick launch: a web browser's blue e in a ring swept from navy at the lower left to cyan at the upper right.
constexpr ArtColour kBrowserColours[] = {
    {'A', {156, 255, 255}}, {'B', {99, 255, 255}}, {'C', {0, 206, 255}}, {'D', {0, 156, 255}}, {'E', {49, 99, 255}},
    {'F', {156, 206, 206}}, {'H', {49, 99, 206}}, {'I', {49, 156, 206}}, {'J', {0, 99, 206}}, {'L', {99, 156, 206}},
    {'M', {49, 49, 206}}, {'N', {99, 156, 156}}, {'O', {0, 0, 132}}, {'P', {49, 99, 156}}, {'Q', {16, 16, 16}},
    {'R', {99, 99, 206}}, {'S', {49, 49, 156}}, {'T', {0, 99, 156}}, {'U', {49, 49, 99}}, {'V', {90, 90, 90}},
    {'X', {115, 115, 115}}, {'Y', {156, 156, 99}}, {'Z', {0, 49, 156}}, {'a', {206, 206, 156}},
    {'b', {255, 255, 156}}, {'c', {0, 0, 156}}, {'d', {206, 156, 99}}, {'e', {255, 206, 156}},
    {'f', {198, 198, 198}},
};
constexpr std::string_view kBrowserIcon[] = {
    "..........ABCD..",
    "......EEE.BBFDDD",
    "....EEEEEEECDDDD",
    "..EEEEEEEEEEHDII",
    "..EEEEEEEHJJJIII",
    ".EEEEH...JJJJJIL",
    ".EHJM.....JJJMN.",
    ".JJJJJJJJJJJJMN.",
    "OJJJJMMMMMMPPP..",
    "QJJJM.......R...",
    "QJJJM......S....",
    "QPJJJJJJJJJMMT..",
    "UVPPPPTMMMMMT...",
    "VVXYZabTMMTT....",
    "cXXZdeSSTT......",
    ".XYdafS.........",
};
// Quick launch: an envelope with a red stamp, one blue arrow coming in over it and one leaving under it.
constexpr ArtColour kMailColours[] = {
    {'A', {0, 156, 206}}, {'B', {49, 99, 255}}, {'C', {99, 156, 255}}, {'D', {99, 206, 255}}, {'E', {99, 255, 255}},
    {'F', {49, 0, 206}}, {'H', {99, 99, 255}}, {'I', {49, 0, 156}}, {'J', {0, 0, 132}}, {'L', {99, 99, 99}},
    {'W', {255, 255, 255}}, {'M', {255, 255, 206}}, {'N', {206, 0, 0}}, {'K', {0, 0, 0}}, {'O', {156, 0, 0}},
    {'P', {255, 0, 99}},
};
constexpr std::string_view kMailIcon[] = {
    "....ABBBCCDE....",
    "..FFABBBHCCDEE..",
    "IFFFFI......DEE.",
    ".JJJJLLLLLLLLL..",
    "LWJJMMMMMMMNNWK.",
    "LMMWWWMMMMWOPMK.",
    "LMMMMMWMMWWMMMK.",
    "LMMMMMMWWLMMMMK.",
    "LMMMMMMLLMMMMMK.",
    "LMMMMMMMMMMMMMK.",
    "LMMMMMMMMMMMMMK.",
    ".KKKKKKKKKKKJJK.",
    "...........JJJJ.",
    ".EED......IIFFIJ",
    "..EEDCCBBAFFFF..",
    "....DCCBBBAF....",
};
// The tray's loudspeaker: a chequered cone opening to the right and three sound strokes.
constexpr ArtColour kSpeakerColours[] = {
    {'K', {0, 0, 0}}, {'W', {255, 255, 255}}, {'S', {192, 192, 192}}, {'G', {128, 128, 128}}, {'O', {128, 128, 0}},
    {'Y', {255, 255, 0}},
};
constexpr std::string_view kSpeakerIcon[] = {
    ".........KKK....",
    "........KWSG....",
    ".......KOWSG...G",
    "......KOYWSG..GG",
    ".....KOYWWSG.GG.",
    "....KOYWYWSG....",
    "KKKKOYWYWWSG....",
    "KOOOYWYWYWSG.GGG",
    "KOOKWYWYWWSG....",
    "KKKKOWYWYWSG....",
    "....KOWYWWSG....",
    ".....KOWYWSG.GG.",
    "......KOWWGG..GG",
    ".......KOSGG...G",
    "........KSGG....",
    ".........KKK....",
};

// The clock's fixed marks; its digits and its A or P are glyphs drawn after the picture, in the gaps left here.
constexpr std::string_view kClockColon[] = {"K", "K", ".", ".", "K", "K"};
constexpr std::string_view kClockLetterM[] = {
    "KK...KK", "KK...KK", "K.K.K.K", "K.K.K.K", "K..K..K", "K..K..K", "K.....K", "K.....K",
};

void LayGrip(PixelPicture& picture, int left) { picture.Ring(left, 459, left + 2, 476, kWhite, kGrey); }

// An etched line: grey with white on its right.
void LaySeparator(PixelPicture& picture, int left) {
  picture.Fill(left, 457, left, 478, kGrey);
  picture.Fill(left + 1, 457, left + 1, 478, kWhite);
}

std::vector<CanvasPixel> ComposeTaskbar() {
  PixelPicture picture(0, 454, 639, 478);
  // The bar's only edge line; it lies on the caller's white line, which fills the gap between the two halves.
  picture.Fill(0, 454, 639, 454, kWhite);
  picture.Ring(2, 457, 56, 478, kWhite, kBlack);
  picture.Ring(3, 458, 55, 477, kFace, kGrey);
  picture.Art(6, 461, kStartLogo, kStartLogoColours);
  picture.Art(24, 464, kStartLabel, kBlackInk);
  LaySeparator(picture, 60);
  LayGrip(picture, 64);
  picture.Art(74, 460, kDeskPadIcon, kDeskPadColours);
  picture.Art(97, 460, kBrowserIcon, kBrowserColours);
  picture.Art(120, 460, kMailIcon, kMailColours);
  LaySeparator(picture, 144);
  LayGrip(picture, 148);
  picture.Ring(543, 457, 637, 478, kGrey, kWhite);
  picture.Art(547, 460, kSpeakerIcon, kSpeakerColours);
  picture.Art(589, 467, kClockColon, kBlackInk);
  picture.Art(614, 465, kClockLetterM, kBlackInk);
  return picture.DrawingOrder();
}

}  // namespace

void DrawWin98TaskbarPicture() {
  static const std::vector<CanvasPixel> pixels = ComposeTaskbar();
  DrawCanvasPixels(pixels, DrawCanvasRectAnchored);
}
