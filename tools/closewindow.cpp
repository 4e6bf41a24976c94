// closewindow NAME: asks every top-level window named NAME on $DISPLAY to
// close, as a window manager does: a WM_DELETE_WINDOW message of
// WM_PROTOCOLS. Exit 1 when no such window takes the message.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstring>

namespace {

// The named windows below `w`, each sent the close request; how many.
int CloseNamed(Display* d, Window w, const char* name, Atom protocols, Atom del) {
  int closed = 0;
  char* title = nullptr;
  if (XFetchName(d, w, &title) && title) {
    if (std::strcmp(title, name) == 0) {
      XEvent e{};
      e.xclient.type = ClientMessage;
      e.xclient.window = w;
      e.xclient.message_type = protocols;
      e.xclient.format = 32;
      e.xclient.data.l[0] = static_cast<long>(del);
      e.xclient.data.l[1] = CurrentTime;
      if (XSendEvent(d, w, False, NoEventMask, &e)) ++closed;
    }
    XFree(title);
  }
  Window root = 0, parent = 0, *kids = nullptr;
  unsigned n = 0;
  if (XQueryTree(d, w, &root, &parent, &kids, &n)) {
    for (unsigned i = 0; i < n; ++i) closed += CloseNamed(d, kids[i], name, protocols, del);
    if (kids) XFree(kids);
  }
  return closed;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: closewindow NAME\n");
    return 2;
  }
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::fprintf(stderr, "closewindow: cannot open the display\n");
    return 1;
  }
  const Atom protocols = XInternAtom(d, "WM_PROTOCOLS", False);
  const Atom del = XInternAtom(d, "WM_DELETE_WINDOW", False);
  const int closed = CloseNamed(d, DefaultRootWindow(d), argv[1], protocols, del);
  XSync(d, False);
  XCloseDisplay(d);
  if (closed == 0) std::fprintf(stderr, "closewindow: no window named \"%s\"\n", argv[1]);
  return closed > 0 ? 0 : 1;
}
