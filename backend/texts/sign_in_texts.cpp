/*
 * Keeps the sign-in texts of six languages as constants and returns the table that in_language
 * picks for a code. Unlike the job labels, all texts are written out here and none comes from the
 * page dictionary.
 */
#include "texts/sign_in_texts.hpp"

#include "texts/report_texts.hpp"

namespace korvanta {
namespace {

// The texts fill SignInTexts by position: title and message of success, title and message of
// failure, then the timeout. All are string views, so a swapped pair compiles and shows the wrong
// text.
constexpr SignInTexts kEnglish{"Sign-in successful", "You can close this window and return to the app.",
                               "Sign-in failed", "The sign-in was cancelled or denied. Please try again in the app.",
                               "Sign-in cancelled: the browser window was closed or the time ran out."};

// German and Spanish address the reader informally, the French, Turkish and Chinese texts
// formally; new sentences should keep to that.
constexpr SignInTexts kGerman{
    "Anmeldung erfolgreich", "Du kannst dieses Fenster schließen und zur App zurückkehren.", "Anmeldung fehlgeschlagen",
    "Die Anmeldung wurde abgebrochen oder abgelehnt. Bitte versuche es erneut in der App.",
    "Anmeldung abgebrochen: Das Browser-Fenster wurde geschlossen oder die Zeit ist abgelaufen."};

constexpr SignInTexts kFrench{"Connexion réussie", "Vous pouvez fermer cette fenêtre et revenir à l\u2019application.",
                              "Échec de la connexion",
                              "La connexion a été annulée ou refusée. Veuillez réessayer dans l\u2019application.",
                              "Connexion annulée\u00a0: la fenêtre du navigateur a été fermée ou le délai est écoulé."};

constexpr SignInTexts kSpanish{"Inicio de sesión exitoso", "Puedes cerrar esta ventana y volver a la aplicación.",
                               "Error de inicio de sesión",
                               "La conexión fue cancelada o rechazada. Inténtalo de nuevo en la aplicación.",
                               "Inicio de sesión cancelado: se cerró la ventana del navegador o se agotó el tiempo."};

constexpr SignInTexts kTurkish{"Giriş başarılı", "Bu pencereyi kapatıp uygulamaya dönebilirsiniz.", "Giriş başarısız",
                               "Bağlantı iptal edildi veya reddedildi. Lütfen uygulamada tekrar deneyin.",
                               "Giriş iptal edildi: tarayıcı penceresi kapatıldı veya süre doldu."};

constexpr SignInTexts kChinese{"登录成功", "您可以关闭此窗口并返回应用程序。", "登录失败",
                               "登录已取消或被拒绝。请在应用中重试。", "登录已取消：浏览器窗口已关闭或已超时。"};

}  // namespace

const SignInTexts& sign_in_texts(std::string_view language) {
  return in_language(language, kEnglish, kGerman, kFrench, kSpanish, kTurkish, kChinese);
}

}  // namespace korvanta
