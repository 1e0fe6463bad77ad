# The game's layers and what each one may use. The build links every layer's library to exactly the
# layers listed for it, and the layering test (cmake/CheckLayering.cmake) fails on any include outside
# them, in the layer's own folder and in its tests (tests/<layer>/). A layer always uses itself.
#
#   platform <- core <- ui <- services <- progression <- play <- daily, versus <- app
#
# daily and versus are siblings: neither may use the other. A layer that must tell a later one
# something raises an event or calls an optional link; it never includes upward.
set(WW_LAYERS platform core ui services progression play daily versus app)

set(WW_USES_platform)
set(WW_USES_core        platform)
set(WW_USES_ui          platform core)
set(WW_USES_services    platform core ui)
set(WW_USES_progression platform core ui services)
set(WW_USES_play        platform core ui services progression)
set(WW_USES_daily       platform core ui services progression play)
set(WW_USES_versus      platform core ui services progression play)
set(WW_USES_app         platform core ui services progression play daily versus)

# Folders outside the layers, checked by the same test:
# - tests/support (included as "support/...") is linked into the tests of every layer, so it may use
#   only what every layer may: platform.
# - tools/ and tests/tools/: the content generator and validator know the file formats and nothing of
#   the game.
# - bench/ sits above the game: every layer, the tools and the test support (for its test doubles).
# - fuzz/, the fuzz targets, sits there too, beside bench/: every layer, the tools and the test support;
#   neither of the two uses the other, and nothing of the game, the tools or the tests uses either.
set(WW_USES_support platform)
set(WW_USES_tools)
set(WW_USES_bench ${WW_LAYERS} tools support)
set(WW_USES_fuzz ${WW_LAYERS} tools support)
