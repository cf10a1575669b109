// layouts/window_layouts.h: where the controls of the win and help windows stand, in
// client pixels, and the fonts they are drawn in.
#pragma once

#include <QFont>
#include <QRect>

namespace layouts {

// The win window has no frame: its client area is the win picture.
namespace win {
constexpr int kWidth = 416, kHeight = 216;
constexpr QRect kOkButton(282, 165, 87, 29);
constexpr QRect kLabel(40, 102, 183, 52);  // the text wraps inside this box
QFont labelFont();                         // sans-serif 12 pt bold
// The score line: under the message, in the free panel left of OK.
constexpr QRect kScore(20, 156, 252, 44);
QFont scoreFont();                         // sans-serif 9 pt
// A heading in another language than the picture's, written over the panel where the
// picture's own stands: centred over the rule, on its baseline, within its width.
constexpr int kHeadingCentre = 205, kHeadingBaseline = 70, kHeadingWidth = 330;
QFont headingFont();                       // DejaVu Sans bold, 46 px, spaced as the picture's
} // namespace win

namespace help {
// 441 wide, and tall enough for the text box, which reaches down to y = 300.
constexpr int kClientWidth = 441, kClientHeight = 305;
constexpr QRect kTextBox(5, 8, 281, 292);
constexpr QRect kRulesButton(300, 214, 127, 23);
constexpr QRect kAboutButton(300, 243, 127, 23);
constexpr QRect kOkButton(300, 270, 127, 23);
// Both pictures carry a 2-pixel sunken border around the picture itself.
constexpr QRect kEmblem(308, 25, 109, 138);
constexpr QRect kLogo(295, 58, 140, 102);
constexpr QRect kLink(315, 162, 93, 18);
QFont linkFont();  // sans-serif 8.25 pt bold, underlined
} // namespace help

} // namespace layouts
