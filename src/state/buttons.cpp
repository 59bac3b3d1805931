/*
 * Finds a button's screen position by adding up its parent-relative offsets along the chain of
 * parents.
 */
#include "state/buttons.h"

namespace rw {

int buttonAbsoluteX(const std::vector<ButtonRecord>& buttons, int index) {
  int x = 0;
  // The walk ends at parent -1 or any index outside the vector, so an out-of-range starting index
  // gives 0.
  for (int i = index; i >= 0 && i < static_cast<int>(buttons.size()); i = buttons[i].parent) {
    x += buttons[i].x;
  }
  return x;
}

int buttonAbsoluteY(const std::vector<ButtonRecord>& buttons, int index) {
  int y = 0;
  for (int i = index; i >= 0 && i < static_cast<int>(buttons.size()); i = buttons[i].parent) {
    y += buttons[i].y;
  }
  return y;
}

}  // namespace rw
