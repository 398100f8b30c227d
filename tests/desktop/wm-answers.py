# Asks the window manager a question and waits for its answer; exit status 1
# when none came within the seconds given. The window manager answers in the
# order things reached it, so once it has, it has passed on every click sent
# before: it holds each click on a window until it has focused and raised
# the window, and a key sent meanwhile would overtake the click.
# The question: the frame extents of a new, unmapped window of our own.
import ctypes
import sys
import time

V, UL, I = ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = V
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XDefaultRootWindow.restype = UL
x.XDefaultRootWindow.argtypes = [V]
x.XCreateSimpleWindow.restype = UL
x.XCreateSimpleWindow.argtypes = [V, UL, I, I, ctypes.c_uint, ctypes.c_uint, ctypes.c_uint, UL, UL]
x.XInternAtom.restype = UL
x.XInternAtom.argtypes = [V, ctypes.c_char_p, I]
x.XSendEvent.argtypes = [V, UL, I, ctypes.c_long, V]
x.XGetWindowProperty.argtypes = [V, UL, UL, ctypes.c_long, ctypes.c_long, I, UL, ctypes.POINTER(UL),
                                 ctypes.POINTER(I), ctypes.POINTER(UL), ctypes.POINTER(UL), ctypes.POINTER(V)]
x.XFree.argtypes = [V]
x.XSync.argtypes = [V, I]
x.XDestroyWindow.argtypes = [V, UL]
x.XCloseDisplay.argtypes = [V]

ClientMessage = 33
SubstructureNotifyMask = 1 << 19
SubstructureRedirectMask = 1 << 20


class ClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", I), ("serial", UL), ("send_event", I), ("display", V), ("window", UL),
                ("message_type", UL), ("format", I), ("data", ctypes.c_long * 5)]


class Event(ctypes.Union):
    _fields_ = [("xclient", ClientMessageEvent), ("pad", ctypes.c_long * 24)]


def answered(d, win, extents):
    kind, fmt, items, left, data = UL(), I(), UL(), UL(), V()
    if x.XGetWindowProperty(d, win, extents, 0, 4, 0, 0, ctypes.byref(kind), ctypes.byref(fmt),
                            ctypes.byref(items), ctypes.byref(left), ctypes.byref(data)) != 0:
        return False
    if data:
        x.XFree(data)
    return items.value > 0


d = x.XOpenDisplay(None)
if not d:
    sys.exit(2)
root = x.XDefaultRootWindow(d)
win = x.XCreateSimpleWindow(d, root, 0, 0, 1, 1, 0, 0, 0)
extents = x.XInternAtom(d, b"_NET_FRAME_EXTENTS", 0)
e = Event()
e.xclient.type = ClientMessage
e.xclient.window = win
e.xclient.message_type = x.XInternAtom(d, b"_NET_REQUEST_FRAME_EXTENTS", 0)
e.xclient.format = 32
x.XSendEvent(d, root, 0, SubstructureNotifyMask | SubstructureRedirectMask, ctypes.byref(e))
x.XSync(d, 0)
end = time.monotonic() + float(sys.argv[1])
ok = answered(d, win, extents)
while not ok and time.monotonic() < end:
    time.sleep(0.02)
    ok = answered(d, win, extents)
x.XDestroyWindow(d, win)
x.XCloseDisplay(d)
sys.exit(0 if ok else 1)
