// The plug-in behind WebFetch.h: the fetch through Qt's network.
#include "platform/os/web/WebFetch.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrl>

namespace {

class QtWebFetch final : public IWebFetch {
public:
    ~QtWebFetch() override { Cancel(); }

    void Cancel() override {
        if (QNetworkReply* reply = m_reply) {
            reply->disconnect();
            reply->abort();
            reply->deleteLater();
        }
        m_reply = nullptr;
    }

    void Fetch(const std::string& address, std::size_t maxBytes, int timeoutMs,
               std::function<void(bool ok, std::string text)> done) override {
        Cancel();
        QNetworkRequest request(QUrl(QString::fromStdString(address)));
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
        request.setTransferTimeout(timeoutMs);
        QNetworkReply* reply = m_manager.get(request);
        m_reply = reply;
        auto buffer = std::make_shared<std::string>();
        auto finished = std::make_shared<bool>(false);
        auto finish = [this, reply, done, buffer, finished](bool ok, std::string cause) {
            if (*finished)
                return;
            *finished = true;
            reply->disconnect();
            if (!ok)
                reply->abort();
            reply->deleteLater();
            if (m_reply == reply)
                m_reply = nullptr;
            done(ok, ok ? *buffer : std::move(cause));
        };
        const std::string tooLong = "the answer is longer than " + std::to_string(maxBytes) + " bytes";
        const auto take = [buffer, maxBytes](const QByteArray& bytes) {
            if (buffer->size() + std::size_t(bytes.size()) > maxBytes)
                return false;
            buffer->append(bytes.constData(), std::size_t(bytes.size()));
            return true;
        };
        QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, take, finish, tooLong] {
            if (!take(reply->readAll()))
                finish(false, tooLong);
        });
        QObject::connect(reply, &QNetworkReply::finished, reply, [reply, take, finish, tooLong] {
            if (reply->error() != QNetworkReply::NoError)
                finish(false, reply->errorString().toStdString());
            else if (reply->url().scheme() != QLatin1String("https"))
                finish(false, "the answer came from an address that is not https");
            else if (!take(reply->readAll()))
                finish(false, tooLong);
            else
                finish(true, std::string());
        });
    }

private:
    QNetworkAccessManager m_manager;
    QPointer<QNetworkReply> m_reply;
};

} // namespace

extern "C" __attribute__((visibility("default"))) IWebFetch* PlatformNewWebFetch() {
    return new QtWebFetch;
}
