# The one font, "Font20", is DejaVu Sans Bold from Debian's fonts-dejavu-core,
# embedded by the build rather than committed.
set(TORVANE_FONT_FILE /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf CACHE FILEPATH "TTF embedded as Font20")
torvane_embed_generated(assets/fonts/Font20.ttf ${TORVANE_FONT_FILE})
