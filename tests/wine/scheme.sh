#!/bin/sh
# Sets the colours a Windows user chooses in the Wine prefix $WINEPREFIX, as
# Windows keeps them: highcontrast-black, highcontrast-white or dark; no
# argument leaves the prefix light.
#
# A high-contrast theme sets the system colours, turns the high-contrast flag
# on and the visual styles off. Qt's Windows style draws with the theme
# engine only while a visual style is active (IsThemeActive), which Windows
# reports false under a high-contrast theme; Wine keeps its own light theme
# active unless told otherwise, and reports the flag off whatever the
# registry says (its SPI_GETHIGHCONTRAST is a stub), so the style's switch
# is what makes Wine draw as Windows does here.
set -e
colours() {
    while [ $# -gt 1 ]; do
        wine reg add 'HKCU\Control Panel\Colors' /v "$1" /d "$2" /f
        shift 2
    done
}
high_contrast() {
    wine reg add 'HKCU\Control Panel\Accessibility\HighContrast' /v Flags /d 127 /f
    wine reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\ThemeManager' \
        /v ThemeActive /d 0 /f
}
case ${1:-} in
'') ;;
highcontrast-black)
    # Windows' High Contrast Black: black faces and windows, white text,
    # cyan selection with black text, green disabled text.
    high_contrast
    colours Background '0 0 0' Window '0 0 0' WindowText '255 255 255' \
        ButtonFace '0 0 0' ButtonText '255 255 255' ButtonHilight '255 255 255' \
        ButtonLight '192 192 192' ButtonShadow '128 128 128' ButtonDkShadow '255 255 255' \
        Hilight '26 235 255' HilightText '0 0 0' GrayText '63 242 63' \
        WindowFrame '255 255 255' Menu '0 0 0' MenuText '255 255 255' \
        InfoWindow '0 0 0' InfoText '255 255 255' HotTrackingColor '255 255 0'
    ;;
highcontrast-white)
    # Windows' High Contrast White: white faces and windows, black text,
    # purple selection with white text, dark red disabled text.
    high_contrast
    colours Background '255 255 255' Window '255 255 255' WindowText '0 0 0' \
        ButtonFace '255 255 255' ButtonText '0 0 0' ButtonHilight '0 0 0' \
        ButtonLight '128 128 128' ButtonShadow '128 128 128' ButtonDkShadow '0 0 0' \
        Hilight '55 0 110' HilightText '255 255 255' GrayText '96 0 0' \
        WindowFrame '0 0 0' Menu '255 255 255' MenuText '0 0 0' \
        InfoWindow '255 255 255' InfoText '0 0 0' HotTrackingColor '0 0 159'
    ;;
dark)
    # Settings, Personalisation, Colours: apps dark.
    wine reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize' \
        /v AppsUseLightTheme /t REG_DWORD /d 0 /f
    ;;
*)
    echo "scheme.sh: unknown scheme $1" >&2
    exit 2
    ;;
esac
