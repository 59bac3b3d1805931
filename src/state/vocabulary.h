// The program's vocabulary: the names of the screens, the shows and the
// sub-shows, the questions asked of them, and the words the code uses for
// what is on the screen.
//
// Glossary
//   screen        One of five layouts chosen with F1..F5; `screenIndex` 0..4
//                 (ScreenF1..ScreenF5). F4 is the standard screen, F1 the
//                 keys-only one; F4 and F5 have S2 and its panel.
//   show          One of seven pictures chosen with L, I and the F key of
//                 the current screen. "Show N" in texts and comments is
//                 `showIndex` N - 1 (Show1..Show7 below). Shows 1 and 2 are
//                 line shows, 3 to 7 space shows (the plane).
//   sub-show      .0 to .3 of a space show (`subShow`): the spherical wave,
//                 the wave rotating with two poles, the pulsating dipole, the
//                 wave rotating with four poles; the plane wave (.4) is
//                 `planeWave` on top of them.
//   central harmonic  The space shows' harmonic wave around a centre: Show 4,
//                 and every sub-show but .0, without the plane wave.
//   turn, frame   A turn is one pass of the main loop: at most one command,
//                 and while animating one frame, i.e. one picture drawn and
//                 the time moved by dt. Turns that only take commands (the
//                 standard set-up, the holding modes) draw no frame.
//   screen, canvas, field  The screen is the whole picture the backend
//                 shows; the canvas (`animCanvas`) is the off-screen picture
//                 of the animation window, copied to the screen each frame;
//                 the field is the wrapped area of the plane the space shows
//                 compute, larger than the window.
//   cell, panel, button  The button panel under the status line is a grid
//                 of cells (`cellWidth` x `cellHeight`); a panel is a group of
//                 cells with one frame; a button is a record of the panel (a
//                 key's twin, a value field or a caption), 95 of them.
//   length unit, pixel  Physics is in length units (c = 5 units per time
//                 unit); the pictures draw 25 pixels per unit
//                 (PixelsPerUnit) unless a scale says otherwise.
#pragma once

namespace rw {

// The five screens (ShowState::screenIndex).
inline constexpr int ScreenF1 = 0;
inline constexpr int ScreenF2 = 1;
inline constexpr int ScreenF3 = 2;
inline constexpr int ScreenF4 = 3;
inline constexpr int ScreenF5 = 4;
inline constexpr int ScreenCount = 5;

// F1 draws its panel without labels: it is used with the keys alone.
inline constexpr bool isKeysOnlyScreen(int screenIndex) { return screenIndex == ScreenF1; }
// F1 to F3 have no room for S2; F4 and F5 have its panel, its fields and the
// legend's captions.
inline constexpr bool hasS2Panel(int screenIndex) {
  return screenIndex == ScreenF4 || screenIndex == ScreenF5;
}

// The seven shows (ShowState::showIndex).
inline constexpr int ShowLineWave = 0;           // Show 1: a wave on a string
inline constexpr int ShowCentralWaveOnLine = 1;  // Show 2: a central wave on a line
inline constexpr int ShowMovingGrid = 2;         // Show 3: the grid displaced in the plane
inline constexpr int ShowCompression = 3;        // Show 4: the compression grid
inline constexpr int ShowObliqueView = 4;        // Show 5: heights seen obliquely
inline constexpr int ShowDenseView = 5;          // Show 6: the same, small and dense
inline constexpr int ShowGreyImage = 6;          // Show 7: heights as grey levels
inline constexpr int ShowCount = 7;

inline constexpr bool isLineShow(int showIndex) { return showIndex <= ShowCentralWaveOnLine; }
inline constexpr bool isSpaceShow(int showIndex) { return !isLineShow(showIndex); }
// Shows 5 to 7 project the displacement as a height, in perspective.
inline constexpr bool isPerspectiveShow(int showIndex) { return showIndex >= ShowObliqueView; }
// Shows 6 and 7 draw on the fine lattice (steps of 5 pixels), shows 1 to 5
// on the coarse one.
inline constexpr bool usesFineLattice(int showIndex) { return showIndex >= ShowDenseView; }

// The sub-shows of a space show (ShowState::subShow); the plane wave takes
// the fifth row of the tables kept by sub-show.
inline constexpr int SubShowSpherical = 0;
inline constexpr int SubShowTwoPoles = 1;
inline constexpr int SubShowDipole = 2;
inline constexpr int SubShowFourPoles = 3;
inline constexpr int SubShowPlaneWaveRow = 4;

// A space show drawing the central harmonic wave.
inline constexpr bool isCentralHarmonic(int showIndex, int subShow, bool planeWave) {
  return isSpaceShow(showIndex) && !planeWave &&
         (showIndex == ShowCompression || subShow != SubShowSpherical);
}

}  // namespace rw
