#pragma once

namespace kelvorati {

// Where the display's picture goes in the window, in window pixels.
struct PicturePlace {
  int x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const PicturePlace&, const PicturePlace&) = default;
};

// A picture of width × height in a window of window_width × window_height: enlarged by the
// largest whole factor that fits, centred; in a window too small for it, shrunk to fit with its
// proportions kept.
PicturePlace PlaceInWindow(int width, int height, int window_width, int window_height);

// The largest whole factor (at least 1) at which a frame of frame_width × frame_height fills no
// more than nine tenths of a desktop of desktop_width × desktop_height.
int InitialScale(int frame_width, int frame_height, int desktop_width, int desktop_height);

}  // namespace kelvorati
