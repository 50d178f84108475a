; The Tessaro installer, in German. makensis is given VERSION, FILES (an
; include naming each file of the program folder), ICON, LICENSE and OUTFILE.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
; No file times inside: the installed files take the time they are
; installed, and the same files give the same installer, however fresh the
; build folder's copies are.
SetDateSave off
ManifestDPIAware true

!define PRODUCT "Tessaro"
!define PUBLISHER "Tessaro-Entwickler"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tessaro"

; For all users into Program Files, or only for the user, who then needs no
; administrator rights: into their own programs folder, with their own Start
; menu and Uninstall entry. Administrators are asked for their rights at
; the start and get the choice; other users install for themselves. A
; reinstall or update keeps the earlier installation's choice and folder.
!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_INSTDIR "Tessaro"
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
; The uninstaller finds its mode from where it stands (un.onInit).
!define MULTIUSER_NOUNINSTALL

!include "MultiUser.nsh"
!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include "x64.nsh"

; Exit codes of a silent run that changed nothing.
!define EXIT_PROGRAM_RUNS 2
!define EXIT_NEEDS_ADMIN 740 ; ERROR_ELEVATION_REQUIRED
; The earlier installation's uninstaller could not be started.
!define EXIT_UNINSTALLER_FAILED 3

Name "${PRODUCT}"
OutFile "${OUTFILE}"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1031 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1031 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "FileDescription" "Installationsprogramm für ${PRODUCT}"
VIAddVersionKey /LANG=1031 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1031 "LegalCopyright" "MIT-Lizenz"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\learn-tessaro.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Tessaro starten"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${LICENSE}"
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

!include "${FILES}"

; Waits until no Tessaro runs, asking the user to end it; aborts when they
; cancel, and at once in a silent run. The check comes before any file is
; touched, so that old and new files never mix. A running Tessaro holds the
; mutex below, in any session: a copy another user runs is still seen when
; its mutex may not be opened (access denied). The program's file opened for
; writing is asked as well, as Windows refuses that while any process runs
; it.
!define RUNNING_MUTEX "Global\TessaroRunning"
!define ERROR_ACCESS_DENIED 5
!macro CHECK_NOT_RUNNING PREFIX
Function ${PREFIX}CheckNotRunning
    retry:
    System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "${RUNNING_MUTEX}") p .r0 ?e'
    Pop $1
    ${If} $0 P<> 0
        System::Call 'kernel32::CloseHandle(p r0)'
        Goto running
    ${EndIf}
    IntCmp $1 ${ERROR_ACCESS_DENIED} running
    IfFileExists "$INSTDIR\learn-tessaro.exe" 0 free
    ClearErrors
    FileOpen $0 "$INSTDIR\learn-tessaro.exe" a
    IfErrors running
    FileClose $0
    Goto free
    running:
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
        "Tessaro läuft noch. Bitte beenden Sie Tessaro und versuchen Sie es dann erneut." \
        /SD IDCANCEL IDRETRY retry
    SetErrorLevel ${EXIT_PROGRAM_RUNS}
    Abort "Tessaro läuft noch; es wurde nichts geändert."
    free:
FunctionEnd
!macroend
!insertmacro CHECK_NOT_RUNNING ""
!insertmacro CHECK_NOT_RUNNING "un."

Function .onInit
    SetRegView 64
    ${IfNot} ${RunningX64}
        MessageBox MB_ICONSTOP "Tessaro läuft nur auf 64-Bit-Windows." /SD IDOK
        Abort
    ${EndIf}
    !insertmacro MULTIUSER_INIT
    ; The silent switches: /AllUsers or /CurrentUser.
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/CurrentUser" $1
    ${IfNot} ${Errors}
        Call MultiUser.InstallMode.CurrentUser
    ${EndIf}
    ClearErrors
    ${GetOptions} $0 "/AllUsers" $1
    ${IfNot} ${Errors}
        ${If} $MultiUser.Privileges != "Admin"
        ${AndIf} $MultiUser.Privileges != "Power"
            MessageBox MB_ICONSTOP "Für alle Benutzer installiert nur ein Administrator. \
                Ohne Administratorrechte installieren Sie Tessaro nur für sich (/CurrentUser)." /SD IDOK
            SetErrorLevel ${EXIT_NEEDS_ADMIN}
            Quit
        ${EndIf}
        Call MultiUser.InstallMode.AllUsers
    ${EndIf}
FunctionEnd

; An earlier installation in this folder is removed by its own uninstaller,
; which knows its files: an update leaves none of the old version's behind
; and one Uninstall entry.
Function RemoveEarlierInstallation
    ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 != $INSTDIR
    ${OrIfNot} ${FileExists} "$INSTDIR\uninstall.exe"
        Return
    ${EndIf}
    DetailPrint "Die bisherige Version wird entfernt."
    ; _?= runs it in place and makes ExecWait wait for its end.
    ClearErrors
    ExecWait '"$INSTDIR\uninstall.exe" /S _?=$INSTDIR' $1
    ${If} ${Errors}
        StrCpy $1 ${EXIT_UNINSTALLER_FAILED}
    ${EndIf}
    ${If} $1 != 0
        SetErrorLevel $1
        Abort "Die bisherige Version liess sich nicht entfernen (Fehler $1)."
    ${EndIf}
FunctionEnd

Section "Tessaro"
    Call CheckNotRunning
    Call RemoveEarlierInstallation
    !insertmacro InstallFiles
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortcut "$SMPROGRAMS\Tessaro.lnk" "$INSTDIR\learn-tessaro.exe" "" \
        "$INSTDIR\learn-tessaro.exe" 0 SW_SHOWNORMAL "" "Gedächtnistraining mit Spielkarten"

    ; The entry in the list of installed programs: the machine's or the
    ; user's, as the installation is.
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\learn-tessaro.exe,0"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; An installation for the user is the one their own Uninstall entry names;
; any other is for all users and needs an administrator.
Function un.onInit
    SetRegView 64
    UserInfo::GetAccountType
    Pop $1
    ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 == $INSTDIR
        SetShellVarContext current
    ${Else}
        ${If} $1 != "Admin"
        ${AndIf} $1 != "Power"
            MessageBox MB_ICONSTOP "Tessaro ist für alle Benutzer installiert; \
                nur ein Administrator kann es entfernen." /SD IDOK
            SetErrorLevel ${EXIT_NEEDS_ADMIN}
            Quit
        ${EndIf}
        SetShellVarContext all
    ${EndIf}
FunctionEnd

; Removes what the installer made, file by file: a folder chosen by the user
; may hold other things, which stay.
Section "Uninstall"
    Call un.CheckNotRunning
    Delete "$SMPROGRAMS\Tessaro.lnk"
    !insertmacro UninstallFiles
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
