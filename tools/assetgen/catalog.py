"""Every image the game loads: its path under assets/, its size and its maker.

Sizes are design points (one pixel per point). Where the game's layout
depends on a size, the comment says why it is what it is.
"""

import buttons
import jewels
import labels
import lettering
import atlases
import scenes
import stage
import traps
import icons

L = lettering

# Button colours.
GREEN = (56, 176, 84)
BLUE = (52, 120, 210)
PURPLE = (128, 76, 196)
TEAL = (36, 150, 160)
ORANGE = (230, 128, 30)
RED = (204, 56, 60)
GREY = (110, 120, 138)
SKY = (40, 160, 230)
NAVY = (54, 86, 160)
LINE_GREEN = (40, 180, 70)

IMAGES = [
    # --- Full-screen backgrounds: the 720 x 960 design screen. ---
    ("image/main_background.png", 720, 960, stage.room_background),
    ("image/title_background.png", 720, 960, scenes.title_background),
    ("image/select_background.png", 720, 960, scenes.select_background),
    ("image/main_result_goog_background.png", 720, 960, scenes.result_background(True)),
    ("image/main_result_bad_background.png", 720, 960, scenes.result_background(False)),

    # --- The room. ---
    # The cell guide covers the whole 5 x 6 board of 100-point cells.
    ("image/main_cell_background.png", 500, 600, stage.cell_guide),
    # Jewels sit inside a 100-point cell.
    ("image/main_jewel_cyan.png", 90, 90, jewels.jewel("cyan")),
    ("image/main_jewel_green.png", 90, 90, jewels.jewel("green")),
    ("image/main_jewel_purple.png", 90, 90, jewels.jewel("purple")),
    ("image/main_jewel_red.png", 90, 90, jewels.jewel("red")),
    ("image/main_jewel_yellow.png", 90, 90, jewels.jewel("yellow")),
    ("image/main_particle_star.png", 32, 32, jewels.particle_star),
    # Lamp in the top left corner; the stage mirrors it into the other three.
    ("image/main_room_light.png", 260, 300, stage.room_light),
    # Breaker on the bottom edge, centred: left of the hint at x 423, below the board at y 108.
    ("image/main_breaker_on.png", 112, 96, stage.breaker(True)),
    ("image/main_breaker_off.png", 112, 96, stage.breaker(False)),
    ("image/main_label_tap_here.png", 160, 56, stage.tap_here),
    ("image/main_button_pause.png", 64, 64, stage.pause_button),
    # Lasers: the beam spans the 6 rows (600) or the 5 columns (500); its hit area is the image.
    ("image/main_infrared_laser_vertical.png", 24, 600, traps.laser(False)),
    ("image/main_infrared_laser_horizontal.png", 500, 24, traps.laser(True)),
    # Camera: pivot 50 above the lower edge, 250-point field of view looking up.
    ("image/main_camera_l2.png", 100, 300, traps.camera),
    # Robot: three 100-point frames (left, down, up).
    ("image/main_robot_animation.png", 300, 100, traps.robot_strip),
    # Lives lost: three lamps 19 apart in the bottom band; also the caution lamp.
    ("image/main_patlite_on.png", 60, 80, stage.patlite(True)),
    ("image/main_patlite_off.png", 60, 80, stage.patlite(False)),
    ("image/main_patlite_light.png", 100, 80, stage.patlite_light),
    ("image/main_quibo_run1.png", 140, 140, stage.quibo_run(0)),
    ("image/main_quibo_run2.png", 140, 140, stage.quibo_run(1)),
    # Speech box: text area 285 x 205 at (201, 49) and the marker at (447, 17) from the lower left.
    ("image/main_speak_quibo_background.png", 520, 288, stage.speech_background),
    ("image/main_speak_next.png", 30, 30, stage.speak_next),

    # --- Head-up display and banners of the room. ---
    ("image/main_label_room.png", 66, 22, labels.caption("ROOM", L.SILVER)),
    ("image/main_label_jewels.png", 96, 22, labels.caption("JEWELS", L.SILVER)),
    ("image/main_label_time.png", 80, 32, labels.caption("TIME", L.CYAN)),
    ("image/main_label_combo.png", 96, 26, labels.caption("COMBO", L.GOLD)),
    ("image/main_label_miss.png", 100, 40, labels.miss),
    ("image/main_label_caution.png", 440, 100, labels.caution),
    ("image/main_label_mission_start.png", 480, 120,
     labels.banner("MISSION START", dict(L.GOLD, glow_colour=(255, 200, 80, 140)),
                   band=((40, 60, 130), (16, 24, 70), (214, 166, 70)))),
    ("image/main_label_time_over.png", 480, 120,
     labels.banner("TIME OVER", dict(L.CYAN, glow_colour=(120, 220, 255, 140)),
                   band=((60, 40, 110), (26, 16, 60), (150, 200, 255)))),
    ("image/main_label_caught_in_trap.png", 480, 120,
     labels.banner("CAUGHT!", dict(L.RED, glow_colour=(255, 80, 60, 150)),
                   band=((90, 20, 30), (40, 6, 14), (255, 120, 100)))),
    ("image/main_label_mission_complete.png", 480, 120,
     labels.banner("MISSION COMPLETE", dict(L.GOLD, glow_colour=(255, 220, 100, 160)), sparkles=True,
                   band=((30, 110, 80), (10, 50, 40), (214, 166, 70)))),

    # --- Number atlases: one row, glyph count x glyph width wide. ---
    # Time: 13 glyphs of 30 x 32, "." (46) to ":" (58).
    ("image/main_number_time.png", 13 * 30, 32, atlases.atlas(".", 13, L.CYAN)),
    # Score pop-up: 15 glyphs of 18 x 23, "+" (43) to "9" (57).
    ("image/main_number_score.png", 15 * 18, 23, atlases.atlas("+", 15, L.GOLD)),
    # Room numbers and the jewel count: 11 glyphs of 14 x 20, "/" (47) to "9" (57).
    ("image/select_number_room.png", 11 * 14, 20, atlases.atlas("/", 11, L.GOLD, width_ratio=0.98, max_stretch=1.6, lean_one=0.16)),
    # Result figures: glyphs of 23 x 30 from "+" (43) up to "9" (57), 15 glyphs.
    ("image/main_number_result_score.png", 15 * 23, 30, atlases.atlas("+", 15, L.SILVER)),
    # Option volumes: 10 glyphs of 27 x 42, "0" to "9".
    ("image/option_number.png", 10 * 27, 42, atlases.atlas("0", 10, L.SILVER, width_ratio=0.98, max_stretch=1.6, lean_one=0.16)),

    # --- Result screen. ---
    # Incomplete hangs at 91 below the top; the other three at 119, above the stars at 182.
    ("image/main_label_result_mission_incomplete.png", 480, 84,
     labels.banner("MISSION INCOMPLETE", dict(L.RED, glow_colour=(255, 60, 60, 120)))),
    ("image/main_label_result_perfect.png", 460, 60,
     labels.banner("PERFECT!", dict(L.GOLD, glow_colour=(255, 220, 100, 150)))),
    ("image/main_label_result_mission_clear.png", 460, 60,
     labels.banner("MISSION CLEAR", dict(L.GREEN, glow_colour=(120, 255, 140, 120)))),
    ("image/main_label_result_time_over.png", 460, 60,
     labels.banner("TIME OVER", dict(L.CYAN, glow_colour=(120, 220, 255, 120)))),
    ("image/main_result_star_on.png", 56, 56, stage.star_shape(True)),
    ("image/main_result_star_off.png", 56, 56, stage.star_shape(False)),
    # Captions are right-aligned on x 266 of the content area, beside the figures.
    ("image/main_label_result_score.png", 250, 32, labels.caption("SCORE", L.SILVER, align="right")),
    ("image/main_label_result_time_bonus.png", 250, 32, labels.caption("TIME BONUS", L.SILVER, align="right")),
    ("image/main_label_result_life_bonus.png", 250, 32, labels.caption("LIFE BONUS", L.SILVER, align="right")),
    ("image/main_label_result_total.png", 250, 32, labels.caption("TOTAL", L.GOLD, align="right")),
    ("image/main_label_result_best.png", 250, 32, labels.caption("BEST", L.CYAN, align="right")),
    ("image/main_button_gamefeat.png", 110, 64, buttons.labelled("GAMES", ORANGE, icon="gem")),
    ("image/main_button_twitter.png", 110, 64, buttons.labelled("POST", SKY, icon="bird")),
    ("image/main_button_facebook.png", 110, 64, buttons.labelled("SHARE", NAVY, icon="thumb")),
    ("image/main_button_line.png", 110, 64, buttons.labelled("LINE", LINE_GREEN, icon="bubble")),
    # Three buttons in a row fit a 443-point visible width.
    ("image/main_button_retry.png", 140, 68, buttons.labelled("RETRY", ORANGE, icon="retry")),
    ("image/main_button_next.png", 140, 68, buttons.labelled("NEXT", GREEN, icon="play")),
    ("image/main_button_title.png", 140, 68, buttons.labelled("TITLE", BLUE, icon="home")),
    ("image/main_button_select.png", 140, 68, buttons.labelled("ROOMS", PURPLE, icon="grid")),
    # In the header band of the result screen (light teal).
    ("image/main_logo_kestrune.png", 240, 44, labels.logo_wordmark(True)),

    # --- Room select. ---
    ("image/select_menu_item_background.png", 135, 135, scenes.room_tile(False)),
    ("image/select_menu_item_lock_background.png", 135, 135, scenes.room_tile(True)),
    # Stars between y 47 and the number at y 66 of a tile.
    ("image/select_menu_star_on.png", 18, 18, stage.star_shape(True)),
    ("image/select_menu_star_off.png", 18, 18, stage.star_shape(False)),

    # --- Title. ---
    ("image/title_robot.png", 220, 240, traps.title_robot),
    # Large buttons fit the 259-point columns of the title grid.
    ("image/title_button_start.png", 250, 88, buttons.labelled("START", GREEN, icon="play")),
    ("image/title_button_start_on.png", 250, 88, buttons.labelled("START", GREEN, True, icon="play")),
    ("image/title_button_ranking.png", 250, 88, buttons.labelled("RANKING", BLUE, icon="crown")),
    ("image/title_button_ranking_on.png", 250, 88, buttons.labelled("RANKING", BLUE, True, icon="crown")),
    ("image/title_button_more_games.png", 250, 88, buttons.labelled("MORE GAMES", PURPLE, icon="gem")),
    ("image/title_button_more_games_on.png", 250, 88,
     buttons.labelled("MORE GAMES", PURPLE, True, icon="gem")),
    ("image/title_button_collection.png", 250, 88, buttons.labelled("COLLECTION", TEAL, icon="grid")),
    ("image/title_button_collection_on.png", 250, 88,
     buttons.labelled("COLLECTION", TEAL, True, icon="grid")),
    ("image/title_icon_option.png", 80, 80, buttons.gear),

    # --- Option layer. ---
    ("image/option_title.png", 300, 70, labels.caption("OPTION", L.GOLD)),
    # Caption band of a volume controller is at least 53 high.
    ("image/option_label_music.png", 300, 48, labels.caption("MUSIC", L.SILVER)),
    ("image/option_label_sound_effect.png", 300, 48, labels.caption("SOUND EFFECT", L.SILVER)),
    ("image/option_volume_up.png", 100, 80, buttons.symbol("plus", TEAL)),
    ("image/option_volume_down.png", 100, 80, buttons.symbol("minus", TEAL)),
    ("image/option_button_ok.png", 200, 80, buttons.labelled("OK", GREEN)),
    ("image/option_button_cancel.png", 200, 80, buttons.labelled("CANCEL", GREY)),

    # --- Maker's logo on the white logo screen. ---
    ("android/kestrune.png", 480, 240, labels.logo_wordmark(True)),

    # --- Not named by the game's code: the particle texture beside the plist
    # and the icon of the desktop window. ---
    ("particles/ExplodingRing.png", 32, 32, jewels.particle_star),
    ("desktop/quibo.png", 256, 256, scenes.desktop_icon),
] + icons.png_entries()

PARTICLES = ["particles/ExplodingRing.plist"]
