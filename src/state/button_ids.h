// Indices of the panel buttons that commands light, redraw or test.
#pragma once

namespace rw::button {

// The panel's ranges: the twelve wave buttons, the nine control panels (each
// a cell holding big and small buttons), the buttons of those panels, the S2
// panel and its buttons, and the wave-drawing panel laid over the control
// panels with its buttons. Indices 76 to 79 are not used.
inline constexpr int FirstWave = 0;
inline constexpr int LastWave = 11;
inline constexpr int FirstControlPanel = 12;
inline constexpr int VelocityPanel = 12;    // v=, c=, b=
inline constexpr int PositionPanel = 13;    // o
inline constexpr int TimeStepPanel = 14;    // dt=
inline constexpr int PeriodsPanel = 15;     // np=
inline constexpr int DelayPanel = 16;       // dly=
inline constexpr int PausePanel = 17;       // pause, move
inline constexpr int TimeZeroPanel = 18;    // t=0, t=v=or=0
inline constexpr int ScreensPanel = 19;     // F1..F5, T
inline constexpr int ComponentsPanel = 20;  // >, <, &, f, F, x
inline constexpr int LastControlPanel = 20;
inline constexpr int LastCaptionedPanel = TimeZeroPanel;  // panels 12..18 have captions
inline constexpr int FirstDrawingButton = 81;
inline constexpr int LastDrawingButton = 94;
inline constexpr int VelocityUp = 21;
inline constexpr int VelocityDown = 22;
inline constexpr int Forward = 23;
inline constexpr int Backward = 24;
inline constexpr int DtUp = 25;
inline constexpr int DtDown = 26;
inline constexpr int MorePeriods = 27;   // "++"
inline constexpr int FewerPeriods = 28;  // "--"
inline constexpr int DelayUp = 29;
inline constexpr int DelayDown = 30;
inline constexpr int Pause = 31;              // "p"
inline constexpr int Resume = 32;             // "P"
inline constexpr int Align = 33;              // "o"
inline constexpr int Reinit = 34;             // "i"
inline constexpr int FirstScreen = 35;        // 35..39: F1..F5
inline constexpr int ThirdSystem = 40;        // "T"
inline constexpr int ForwardComponent = 41;   // ">"
inline constexpr int BackwardComponent = 42;  // "<"
inline constexpr int BothComponents = 43;     // "&"
inline constexpr int DrawWave = 44;           // "f"
inline constexpr int WaveSet = 45;            // "F"
inline constexpr int Exit = 46;               // "x", Escape
inline constexpr int LayClock = 47;           // "k"
inline constexpr int ClockCoords = 48;        // "u"
inline constexpr int ClockSet = 49;           // "K"
inline constexpr int GreyOrigin = 50;         // "z"
inline constexpr int HideClocks = 51;         // "h"
inline constexpr int Follow = 52;             // "g"
inline constexpr int ShiftLeft = 53;          // "r"
inline constexpr int ShiftRight = 54;         // "R"
inline constexpr int LinesApart = 55;         // "m"
inline constexpr int LinesCloser = 56;        // "M"
inline constexpr int WaveS0 = 57;             // "s"
inline constexpr int WaveS1 = 58;             // "S"
inline constexpr int AmplitudeADown = 59;     // "x"
inline constexpr int AmplitudeAUp = 60;       // "X"
inline constexpr int AmplitudeBDown = 61;     // "y"
inline constexpr int AmplitudeBUp = 62;       // "Y"
inline constexpr int SubShow = 63;            // "O"
inline constexpr int Dispersive = 64;         // "*"
inline constexpr int PlaneWave = 65;          // "n"
inline constexpr int SystemS0 = 66;           // "So", key E
inline constexpr int TurnBack = 67;           // "j"
inline constexpr int SystemS1 = 68;           // "S1", key q
inline constexpr int TurnOn = 69;             // "J"
inline constexpr int SystemS2 = 70;           // "S2", key Q
inline constexpr int S2Panel = 71;
inline constexpr int S2Up = 72;        // "V"
inline constexpr int S2Down = 73;      // "v"
inline constexpr int CopyS1ToS2 = 74;  // "="
inline constexpr int WaveS2 = 75;      // "H"
inline constexpr int DrawingPanel = 80;

// The small buttons, "k" to "S2": left out on F1, labelled in the small font.
inline constexpr int FirstSmall = LayClock;
inline constexpr int LastSmall = SystemS2;
inline constexpr bool isSmall(int index) { return index >= FirstSmall && index <= LastSmall; }

// The last button that takes clicks: the S2 buttons from S2Panel on answer
// only while S2 is activated.
inline constexpr int LastActiveWithoutS2 = SystemS2;
inline constexpr int LastActiveWithS2 = WaveS2;

}  // namespace rw::button
