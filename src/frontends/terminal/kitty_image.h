#pragma once

#include <string>
#include <string_view>

namespace kelvorati {
class GraphicsFrame;

// The picture as a PNG file in memory: four bits per pixel with the sixteen VGA colours.
std::string EncodePalettePng(const GraphicsFrame& frame);

// The commands of the kitty graphics protocol that show the picture from the cursor on, scaled
// by the terminal to cols × rows cells, the cursor left where it is.
std::string EncodeKittyImage(const GraphicsFrame& frame, int cols, int rows);

// Takes away every picture shown with the protocol, and frees the terminal of their data.
inline constexpr std::string_view kKittyDeleteImages = "\033_Ga=d,d=A,q=2\033\\";

// The query that a terminal with the protocol answers (with KittyQueryAnswered true).
inline constexpr std::string_view kKittyQuery = "\033_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\033\\";
bool KittyQueryAnswered(std::string_view replies);
}  // namespace kelvorati
