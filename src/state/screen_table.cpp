#include "state/screen_resources.h"

namespace rw {

// mode width, animation window width and height, mode height, cell width
// and height, amplitude scales, time step scale, marker half size.
const std::array<ScreenTableRow, ScreenCount> ScreenTable{{
    {320, 319, 165, 200, 35, 5, {0.33, 0.33}, 1.5, 2},
    {640, 639, 335, 480, 89, 42, {0.5, 0.5}, 2.0, 3},
    {640, 639, 288, 480, 89, 42, {0.5, 0.5}, 2.0, 3},
    {1024, 1024, 392, 768, 100, 50, {0.5, 0.5}, 3.0, 3},
    {800, 799, 392, 600, 89, 42, {0.5, 0.5}, 3.0, 3},
}};

}  // namespace rw
