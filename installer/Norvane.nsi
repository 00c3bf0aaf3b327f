; Norvane's installer and uninstaller (NSIS 3, Modern UI 2). scripts/package.sh compiles it with
;   makensis -DVERSION=<x.y> -DEXE=<Norvane.exe> [-DHELP_FILE=<Help.chm>] -DOUTFILE=<setup.exe> Norvane.nsi
; Per user without administrator rights (the user's programs folder), per machine when started as administrator.
; Neither the installer nor the uninstaller touches the user's library, settings or backups.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

!ifndef VERSION | EXE | OUTFILE
    !error "VERSION, EXE and OUTFILE must be defined"
!endif

!define PRODUCT "Norvane"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include WinMessages.nsh

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
BrandingText "${PRODUCT} ${VERSION}"
ShowInstDetails nevershow
ShowUninstDetails nevershow

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=0 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "CompanyName" "${PRODUCT}"
VIAddVersionKey /LANG=0 "FileDescription" "${PRODUCT} ${VERSION} Setup"
VIAddVersionKey /LANG=0 "LegalCopyright" "${PRODUCT}"

Var PerMachine      ; 1 when installing for every user of the computer (Program Files, HKLM)
Var LibraryFolder   ; where the program keeps the library and its backups, for the uninstaller's texts
Var SettingsFolder  ; where the program keeps Settings.ini

!define MUI_ICON "${__FILEDIR__}/../src/app/Norvane.ico"
!define MUI_UNICON "${NSISDIR}\Contrib\Graphics\Icons\modern-uninstall.ico"
!define MUI_ABORTWARNING

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\${PRODUCT}.exe"
!define MUI_FINISHPAGE_RUN_TEXT "$(StartNow)"
; The second check box of the finish page is the run entry, not a read-me.
!define MUI_FINISHPAGE_SHOWREADME ""
!define MUI_FINISHPAGE_SHOWREADME_TEXT "$(StartWithWindows)"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED
!define MUI_FINISHPAGE_SHOWREADME_FUNCTION WriteRunEntry
!define MUI_PAGE_CUSTOMFUNCTION_SHOW FinishPageShow
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE FinishPageLeave
!insertmacro MUI_PAGE_FINISH

!define MUI_UNCONFIRMPAGE_TEXT_TOP "$(DataKept)"
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!define MUI_FINISHPAGE_TEXT "$(DataKept)"
!insertmacro MUI_UNPAGE_FINISH

!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "SimpChinese"

LangString StartNow ${LANG_ENGLISH} "Start ${PRODUCT} now"
LangString StartNow ${LANG_SIMPCHINESE} "现在启动 ${PRODUCT}"
LangString StartWithWindows ${LANG_ENGLISH} "Start ${PRODUCT} with Windows"
LangString StartWithWindows ${LANG_SIMPCHINESE} "开机时启动 ${PRODUCT}"
LangString DataKept ${LANG_ENGLISH} "Your library, its backups and your settings stay where they are:$\r$\n$LibraryFolder$\r$\n$SettingsFolder$\r$\n(or beside ${PRODUCT}.exe in a folder that holds SaveToAppFolder.ini)."
LangString DataKept ${LANG_SIMPCHINESE} "您的数据、备份和设置保留在原处：$\r$\n$LibraryFolder$\r$\n$SettingsFolder$\r$\n（或者在含有 SaveToAppFolder.ini 的 ${PRODUCT}.exe 所在文件夹中）。"
LangString StillRunning ${LANG_ENGLISH} "${PRODUCT} is still running. Exit it (tray menu, Exit), then choose Retry."
LangString StillRunning ${LANG_SIMPCHINESE} "${PRODUCT} 仍在运行。请先退出它（托盘菜单，退出），然后选择“重试”。"
LangString NeedsAdmin ${LANG_ENGLISH} "${PRODUCT} was installed for every user of this computer: start the uninstaller as administrator."
LangString NeedsAdmin ${LANG_SIMPCHINESE} "${PRODUCT} 是为本机所有用户安装的：请以管理员身份运行卸载程序。"

; The main window's class name is the instance name: the MD5 digest, as 32 upper-case hexadecimal digits, of the
; executable's full path taken one byte per UTF-16 unit (units above 127 as "?"), followed by the product name.
; In: the executable's path on the stack. Out: the class name on the stack ("" when the digest is not available).
!macro DefineInstanceName UN
Function ${UN}InstanceName
    Exch $0
    Push $1
    Push $2
    Push $3
    Push $4
    Push $5
    Push $6
    Push $7
    StrLen $1 $0
    IntOp $2 $1 + 1
    System::Call "*(&w$2 r0) p .r2"   ; the path as UTF-16 units
    System::Alloc $1
    Pop $3                            ; one byte per unit
    StrCpy $4 0
    ${DoWhile} $4 < $1
        IntOp $5 $4 * 2
        IntPtrOp $5 $2 + $5
        System::Call "*$5(&i2 .r6)"
        IntOp $6 $6 & 0xFFFF
        ${If} $6 > 127
            StrCpy $6 63
        ${EndIf}
        IntPtrOp $5 $3 + $4
        System::Call "*$5(&i1 r6)"
        IntOp $4 $4 + 1
    ${Loop}
    System::Free $2
    StrCpy $0 ""
    ; PROV_RSA_FULL, CRYPT_VERIFYCONTEXT; CALG_MD5; HP_HASHVAL
    System::Call "advapi32::CryptAcquireContextW(*p .r5, p 0, p 0, i 1, i 0xF0000000) i .r4"
    ${If} $4 <> 0
        System::Call "advapi32::CryptCreateHash(p r5, i 0x8003, p 0, i 0, *p .r6) i .r4"
        ${If} $4 <> 0
            System::Call "advapi32::CryptHashData(p r6, p r3, i r1, i 0) i .r4"
            System::Alloc 16
            Pop $2
            System::Call "advapi32::CryptGetHashParam(p r6, i 2, p r2, *i 16, i 0) i .r4"
            ${If} $4 <> 0
                StrCpy $4 0
                ${DoWhile} $4 < 16
                    IntPtrOp $7 $2 + $4
                    System::Call "*$7(&i1 .r7)"
                    IntOp $7 $7 & 0xFF
                    IntFmt $7 "%02X" $7
                    StrCpy $0 "$0$7"
                    IntOp $4 $4 + 1
                ${Loop}
                StrCpy $0 "$0${PRODUCT}"
            ${EndIf}
            System::Free $2
            System::Call "advapi32::CryptDestroyHash(p r6)"
        ${EndIf}
        System::Call "advapi32::CryptReleaseContext(p r5, i 0)"
    ${EndIf}
    System::Free $3
    Pop $7
    Pop $6
    Pop $5
    Pop $4
    Pop $3
    Pop $2
    Pop $1
    Exch $0
FunctionEnd

; Asks a Norvane running from $INSTDIR to close, as its Exit command does, and waits until its process has ended.
Function ${UN}CloseRunningNorvane
    Push $0
    Push $1
    Push $2
    Push $3
    Push "$INSTDIR\${PRODUCT}.exe"
    Call ${UN}InstanceName
    Pop $0
    ${If} $0 != ""
        ${Do}
            FindWindow $1 "$0"
            ${If} $1 = 0
                ${Break}
            ${EndIf}
            System::Call "user32::GetWindowThreadProcessId(p r1, *i .r2)"
            System::Call "kernel32::OpenProcess(i 0x00100000, i 0, i r2) p .r3"   ; SYNCHRONIZE
            System::Call "user32::PostMessageW(p r1, i ${WM_CLOSE}, p 0, p 0)"
            ${If} $3 P<> 0
                System::Call "kernel32::WaitForSingleObject(p r3, i 10000) i .r2"
                System::Call "kernel32::CloseHandle(p r3)"
            ${Else}
                Sleep 2000
            ${EndIf}
            FindWindow $1 "$0"
            ${If} $1 = 0
                ${Break}
            ${EndIf}
            ${If} ${Silent}
                ${Break}
            ${EndIf}
            MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(StillRunning)" IDRETRY retry
            ${Break}
            retry:
        ${Loop}
    ${EndIf}
    Pop $3
    Pop $2
    Pop $1
    Pop $0
FunctionEnd

; Whether this process runs with administrator rights in force (elevated): 1 or 0 on the stack.
Function ${UN}IsElevated
    Push $0
    Push $1
    Push $2
    StrCpy $2 0
    System::Call "kernel32::GetCurrentProcess() p .r0"
    System::Call "advapi32::OpenProcessToken(p r0, i 0x0008, *p .r1) i .r0"   ; TOKEN_QUERY
    ${If} $0 <> 0
        System::Call "advapi32::GetTokenInformation(p r1, i 20, *i .r2, i 4, *i .r0) i .r0"   ; TokenElevation
        ${If} $0 = 0
            StrCpy $2 0
        ${EndIf}
        System::Call "kernel32::CloseHandle(p r1)"
    ${EndIf}
    StrCpy $0 $2
    Pop $2
    Pop $1
    Exch $0
FunctionEnd

; Where the program keeps the library and the settings of the user who runs this, for the texts.
Function ${UN}FindDataFolders
    SetShellVarContext current
    StrCpy $LibraryFolder "$DOCUMENTS\${PRODUCT}"
    StrCpy $SettingsFolder "$APPDATA\${PRODUCT}"
FunctionEnd
!macroend
!insertmacro DefineInstanceName ""
!insertmacro DefineInstanceName "un."

; Per user or per machine: /CurrentUser or /AllUsers when given; otherwise an update stays where this user's copy
; is; otherwise per machine exactly when started as administrator.
Function .onInit
    Call FindDataFolders
    ${GetParameters} $1
    ReadRegStr $2 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    Call IsElevated
    Pop $PerMachine
    ClearErrors
    ${GetOptions} $1 "/CurrentUser" $0
    ${IfNot} ${Errors}
        StrCpy $PerMachine 0
    ${Else}
        ClearErrors
        ${GetOptions} $1 "/AllUsers" $0
        ${IfNot} ${Errors}
            StrCpy $PerMachine 1
        ${ElseIf} $2 != ""
            StrCpy $PerMachine 0
        ${EndIf}
    ${EndIf}
    ; /D= on the command line has already set $INSTDIR.
    ${If} $PerMachine = 1
        SetShellVarContext all
        ReadRegStr $2 HKLM "${UNINSTALL_KEY}" "InstallLocation"
        ${If} $INSTDIR == ""
        ${AndIf} $2 != ""
            StrCpy $INSTDIR $2
        ${EndIf}
        ${If} $INSTDIR == ""
            StrCpy $INSTDIR "$PROGRAMFILES64\${PRODUCT}"
        ${EndIf}
    ${Else}
        SetShellVarContext current
        ${If} $INSTDIR == ""
        ${AndIf} $2 != ""
            StrCpy $INSTDIR $2
        ${EndIf}
        ${If} $INSTDIR == ""
            StrCpy $INSTDIR "$LOCALAPPDATA\Programs\${PRODUCT}"
        ${EndIf}
    ${EndIf}
FunctionEnd

Section "${PRODUCT}" SectionMain
    SectionIn RO
    Call CloseRunningNorvane
    SetOutPath "$INSTDIR"
    File "/oname=${PRODUCT}.exe" "${EXE}"
!ifdef HELP_FILE
    File "/oname=Help.chm" "${HELP_FILE}"
!endif
    WriteUninstaller "$INSTDIR\Uninstall.exe"
    CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\${PRODUCT}.exe"

    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PRODUCT}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${PRODUCT}.exe,0"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" "$0"

    ; Silent installs choose the run entry on the command line; the finish page's check box does it otherwise.
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/StartWithWindows" $1
    ${IfNot} ${Errors}
        Call WriteRunEntry
    ${EndIf}
SectionEnd

; The per-user run entry, in the form the program's own "Start with Windows" writes: the quoted executable path.
Function WriteRunEntry
    WriteRegStr HKCU "${RUN_KEY}" "${PRODUCT}" '"$INSTDIR\${PRODUCT}.exe"'
FunctionEnd

Function FinishPageShow
    ReadRegStr $0 HKCU "${RUN_KEY}" "${PRODUCT}"
    ${If} $0 == '"$INSTDIR\${PRODUCT}.exe"'
        ${NSD_Check} $mui.FinishPage.ShowReadme
    ${EndIf}
FunctionEnd

; An unchecked box removes an entry that starts this copy; an entry of another copy stays.
Function FinishPageLeave
    ${NSD_GetState} $mui.FinishPage.ShowReadme $0
    ${If} $0 <> ${BST_CHECKED}
        ReadRegStr $0 HKCU "${RUN_KEY}" "${PRODUCT}"
        ${If} $0 == '"$INSTDIR\${PRODUCT}.exe"'
            DeleteRegValue HKCU "${RUN_KEY}" "${PRODUCT}"
        ${EndIf}
    ${EndIf}
FunctionEnd

Function un.onInit
    Call un.FindDataFolders
    ; The key that names this folder tells how it was installed.
    StrCpy $PerMachine 0
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 == $INSTDIR
        StrCpy $PerMachine 1
        Call un.IsElevated
        Pop $0
        ${If} $0 <> 1
            ${IfNot} ${Silent}
                MessageBox MB_OK|MB_ICONSTOP "$(NeedsAdmin)"
            ${EndIf}
            SetErrorLevel 5   ; access denied
            Quit
        ${EndIf}
        SetShellVarContext all
    ${Else}
        SetShellVarContext current
    ${EndIf}
FunctionEnd

Section "Uninstall"
    Call un.CloseRunningNorvane
    ; Only the files the installer put here: a library kept beside the program (SaveToAppFolder.ini) stays.
    Delete "$INSTDIR\${PRODUCT}.exe"
    Delete "$INSTDIR\Help.chm"
    Delete "$INSTDIR\Uninstall.exe"
    RMDir "$INSTDIR"
    Delete "$SMPROGRAMS\${PRODUCT}.lnk"
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
    ; The run entry goes when it starts this copy, whether the installer or the program wrote it.
    ReadRegStr $0 HKCU "${RUN_KEY}" "${PRODUCT}"
    ${If} $0 == '"$INSTDIR\${PRODUCT}.exe"'
        DeleteRegValue HKCU "${RUN_KEY}" "${PRODUCT}"
    ${EndIf}
SectionEnd
