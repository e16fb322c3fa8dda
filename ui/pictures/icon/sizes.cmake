# The sizes in pixels that the program icon is drawn at, each for its own pixel grid, so
# that the title bar's 16 pixels are as sharp as a desktop's 256. The one list of them:
# ui/CMakeLists.txt compiles and installs a picture of each size, and
# scripts/draw_pictures.py draws them.
set(KOBERLIN_ICON_SIZES 16 24 32 48 64 128 256)
