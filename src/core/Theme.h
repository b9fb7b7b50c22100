#pragma once
// The host's theme (colours and border flags from the per-user settings, application "quorvelle",
// section "Startup") and the wallpaper tiled behind a form's controls. One implementation for every form.
class QWidget;

namespace lv {

void Apply_Theme(QWidget& form);
void Draw_Pattern(QWidget& form);

}  // namespace lv
